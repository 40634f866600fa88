#pragma once

#include <Kalmex/KmxUtil.h>

/// A failed internal assertion. `what()` is the text of the condition.
class ReconstructionException : public KmxBaseException {
 public:
  ReconstructionException(const std::string& text, const std::string& file, unsigned long line);
  ~ReconstructionException() override;
};
