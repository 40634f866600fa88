// Notices to the host: progress, status texts and changes to segment objects.
#pragma once

#include <string>

namespace reconstruction {

/// 0 tells that the operation is over.
void notify_progress(int percent);
void notify_chains_written(const char* object);
void notify_object_emptied(const char* object);

/// The host's status line for the length of one operation. Puts the status flag back when it ends.
class StatusLine {
 public:
  StatusLine();
  StatusLine(const StatusLine&) = delete;
  ~StatusLine();

  void show(const std::string& text);
  void clear();

 private:
  int& flag_;
  int saved_flag_;
};

}  // namespace reconstruction
