#pragma once

#include <string>
#include <vector>

namespace devsim {

// A device family whose memory can be loaded from and written to a text file,
// one entry a line (orbek-devsim --memory / --dump).
class MemoryFamily {
  public:
    virtual ~MemoryFamily() = default;
    // Takes one line of a memory file; false when it is not this family's.
    virtual bool LoadMemoryLine(const std::string& line) = 0;
    // The family's memory as lines of a memory file.
    virtual std::vector<std::string> MemoryLines() const = 0;
    // Fills the memory with a small example (a simulator started without a file).
    virtual void LoadSample() {}
};

}  // namespace devsim
