// SPDX-License-Identifier: MIT
// The model path in one process, for measuring its time and peak memory from outside:
//
//   model_path <input> <output> cafeobj|obj
//
// reads the input with parseOBJ and writes the model with writeCafeOBJ or writeOBJ.
#include <cstdio>
#include <string>
#include <string_view>

#include "objcafe/reader.hpp"
#include "objcafe/writers.hpp"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <input> <output> cafeobj|obj\n", argv[0]);
    return 2;
  }
  const objcafe::OBJProgram program = objcafe::parseOBJ(argv[1]);
  if (objcafe::isErrorProgram(program)) return 1;
  if (std::string_view(argv[3]) == "obj") {
    objcafe::writeOBJ(argv[2], program);
  } else {
    objcafe::writeCafeOBJ(argv[2], program);
  }
  return 0;
}
