// Writes the benchmark scene of a number of shapes, over 4 objects or as many as asked, as a
// document and as SVG, to look at, to open in the editor or to time other renderers on.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/document_format.h"
#include "platform/local_files.h"
#include "scene_generator.h"

int main(int argc, char** argv) {
  // An object's Order is a byte, so a drawing holds at most 256 objects.
  const long long objects = argc == 5 ? std::atoll(argv[4]) : 4;
  if (argc < 4 || argc > 5 || std::atoll(argv[1]) <= 0 || objects < 1 || objects > 256) {
    std::fprintf(stderr, "usage: drawlet_bench_scene SHAPES OUT.txt OUT.svg [OBJECTS, 1 to 256]\n");
    return 2;
  }
  const drawlet::Document doc = drawlet::GenerateScene(std::atoll(argv[1]), 1, objects);
  drawlet::platform::LocalFiles files;
  if (!files.WriteText(argv[2], drawlet::WriteDocumentText(doc)) || !files.WriteText(argv[3], drawlet::WriteSceneSvg(doc))) {
    std::fprintf(stderr, "drawlet_bench_scene: cannot write %s or %s\n", argv[2], argv[3]);
    return 1;
  }
  return 0;
}
