// VRML 2.0 scenes: an object's boundary as a face set, its contour rings as line sets.
#pragma once

#include <CGAL/IO/VRML/VRML_2_ostream.h>
#include <CGAL/TFS_boundary.h>

#include <boost/algorithm/string/replace.hpp>
#include <fstream>
#include <span>
#include <sstream>

namespace CGAL {
namespace TFS {

/// Numbers the vertices in `out_index` as it writes them.
template <class Tr>
void write_face_set(std::ostream& out, const Tr& t) {
  out << "                Shape {\n"
         "                    appearance Appearance { material USE Material }\n"
         "                    geometry IndexedFaceSet {\n"
         "                        convex FALSE\n"
         "                        solid  FALSE\n"
         "                        coord DEF TheCoordinates Coordinate {\n"
         "                            point [\n";
  int count = 0;
  for (const typename Tr::Vertex_handle v : t.finite_vertex_handles()) {
    v->out_index = count++;
    out << v->point().x() << ' ' << v->point().y() << ' ' << v->point().z() << ",\n";
  }
  out << "] #point\n"
         "   } #coord Coordinate\n"
         " coordIndex  [\n";
  for_each_boundary_face(t, [&](const Boundary_face<Tr>& face) {
    for (int k = 0; k < 3; ++k) out << ' ' << face.vertex(k)->out_index << ", ";
    out << "-1,\n";
  });
  out << "        ] #coordIndex\n"
         "      } #geometry\n"
         "    } #Shape\n";
}

/// Uses up the numbers that `write_face_set` gave, so that each vertex is on one line set only.
template <class Tr>
void write_rings(std::ostream& out, const Tr& t) {
  constexpr int written = -1;
  for (const typename Tr::Vertex_handle start : t.finite_vertex_handles()) {
    const int first = start->out_index;
    if (first == written) continue;
    out << "     Shape {\n"
           "       geometry IndexedLineSet {\n"
           "         coord USE TheCoordinates\n"
           "         coordIndex [\n";
    for (auto v = start; v != nullptr && v->out_index != written; v = v->next) {
      out << std::exchange(v->out_index, written) << ' ';
    }
    out << first
        << "         ]\n"
           "       }\n"
           "     } #Shape\n";
  }
}

template <class Tr>
void write_object(std::ostream& out, const Tr& t, bool contours) {
  write_face_set(out, t);
  if (contours) write_rings(out, t);
}

/// Writes a file with CGAL's header and footer around whatever `write_body` adds.
bool write_scene(const char* path, auto write_body) {
  std::ostringstream frame;
  VRML_2_ostream vrml(frame);
  const std::string header = frame.str();
  frame.str({});
  vrml.close();

  std::ofstream out;
  out.imbue(std::locale::classic());
  out.open(path);
  // CGAL spells VRML's NULL the C++ way, which no viewer accepts.
  out << boost::replace_first_copy(header, "geometry nullptr", "geometry NULL");
  write_body(out);
  out << frame.str();
  out.close();
  return !out.fail();
}

}  // namespace TFS

/// False if the file could not be written.
template <class Tr>
bool save_in_wrl_file(const Tr& t, const char* path, bool contours) {
  return TFS::write_scene(path, [&](std::ostream& out) { TFS::write_object(out, t, contours); });
}

template <class Tr>
bool save_all_in_wrl_file(std::span<const Tr* const> objects, const char* path, bool contours) {
  return TFS::write_scene(path, [&](std::ostream& out) {
    int number = 0;
    for (const Tr* t : objects) {
      out << "# Objet " << ++number << '\n';
      TFS::write_object(out, *t, contours);
    }
  });
}

}  // namespace CGAL
