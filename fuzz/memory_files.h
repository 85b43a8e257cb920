#pragma once
// The whole-file reads and replaces of storage/file_io.h over files held in
// this process's memory, for the storage fuzzer: the list and settings code
// runs as it does on disk, without a system call, many times faster. A file
// may be made unreadable, to try what the storage code promises then.
#include <map>
#include <string>

namespace vantors::fuzz {

struct MemoryFile {
  std::string bytes;
  bool unreadable = false;  // there, but reading it fails part way
};

struct MemoryDisk {
  std::map<std::string, MemoryFile> files;  // by path
};

// The one disk of the process; a harness empties it for every input.
MemoryDisk& Disk();

}  // namespace vantors::fuzz
