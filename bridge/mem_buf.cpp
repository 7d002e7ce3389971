/*
 * Hands out copies of texts at addresses that stay fixed. create sets up one block of block_step
 * bytes, and add_text copies each text with its zero through reserve, which fills the last block
 * or appends a larger one. Calling create again frees every earlier block and the texts in it.
 */
#include "bridge/mem_buf.h"

#include <cstring>
#include <new>

namespace qelsw {

bool CMemBuf::create() {
  blocks_.clear();
  capacity_ = used_ = 0;
  Block b;
  b.data.reset(new (std::nothrow) char[block_step]);
  if (!b.data) return false;
  b.size = block_step;
  blocks_.push_back(std::move(b));
  capacity_ = block_step;
  return true;
}

char* CMemBuf::reserve(std::size_t n) {
  if (blocks_.empty()) return nullptr;
  Block& last = blocks_.back();
  if (last.size - last.used >= n) {
    char* p = last.data.get() + last.used;
    last.used += n;
    used_ += static_cast<std::int64_t>(n);
    return p;
  }
  // A new block in whole steps; the texts in the old blocks stay where they are.
  std::size_t size = (n / block_step + 1) * block_step;
  // For n = 70000 the new block is (70000 / 65536 + 1) * 65536 = 131072 bytes.
  Block b;
  b.data.reset(new (std::nothrow) char[size]);
  if (!b.data) return nullptr;
  b.size = size;
  b.used = n;
  char* p = b.data.get();
  blocks_.push_back(std::move(b));
  capacity_ += static_cast<std::int64_t>(size);
  used_ += static_cast<std::int64_t>(n);
  return p;
}

const char* CMemBuf::add_text(const char* text) {
  if (!text) return nullptr;
  std::size_t n = std::strlen(text) + 1;
  char* p = reserve(n);
  if (!p) return nullptr;
  std::memcpy(p, text, n);
  return p;
}

}  // namespace qelsw
