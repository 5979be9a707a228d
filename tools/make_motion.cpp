// Writes data/animation/curves.json from the clip table:
//   make_motion DATA_DIR
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/motion/MotionData.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_motion DATA_DIR\n";
    return 2;
  }
  const std::string dir = argv[1];
  std::ifstream in(dir + "/animation/clips.tsv");
  if (!in) {
    std::cerr << "make_motion: cannot read " << dir << "/animation/clips.tsv\n";
    return 1;
  }
  std::stringstream table;
  table << in.rdbuf();
  // Binary mode keeps each newline a single byte on Windows as well.
  std::ofstream out(dir + "/animation/curves.json", std::ios::binary);
  out << tools::MakeMotionData(table.str());
  // One test covers both failures: a stream that did not open ignores the output and stays in its
  // failed state.
  if (!out) {
    std::cerr << "make_motion: cannot write " << dir << "/animation/curves.json\n";
    return 1;
  }
  return 0;
}
