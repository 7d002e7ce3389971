// The pool that holds the achievement key texts. A text, once added, never
// moves: the pool grows by adding blocks and keeps the old ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qelsw {

class CMemBuf {
 public:
  static constexpr std::int32_t block_step = 65536;

  // Allocates the first block; false when that fails.
  bool create();
  // Copies text with its terminating zero into the pool; null on failure.
  const char* add_text(const char* text);

  std::int64_t capacity() const { return capacity_; }
  std::int64_t used() const { return used_; }
  std::size_t block_count() const { return blocks_.size(); }

 private:
  char* reserve(std::size_t n);

  struct Block {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::size_t used = 0;
  };
  std::vector<Block> blocks_;
  std::int64_t capacity_ = 0;
  std::int64_t used_ = 0;
};

}  // namespace qelsw
