#pragma once
// Fixed tables indexed by game values, with the blank record in front.
#include <array>
#include <typeinfo>
#include <cstdio>
#include <functional>
#include <memory>

namespace table_detail {
// Reports the first out-of-range access of each table since it was last reset
// whole (reset_all); developer mode decides whether it reaches the message log,
// the default goes to stderr.
void report_out_of_range(const char* what, int index, int first, int last);
void set_out_of_range_reporter(std::function<void(const char*, int, int, int)> fn);
}  // namespace table_detail

// Table<T, Last>: indices -1..Last; index -1 is the blank record that code may read.
// Out-of-range reads see a blank record; writes through such an index land in a scratch
// record that is reset on every out-of-range access, so game data is never touched.
template <class T, int Last, int First = -1>
class Table {
 public:
  static constexpr int first = First;
  static constexpr int last = Last;
  static constexpr int count = Last - First + 1;

  Table() : data_(std::make_unique<std::array<T, count>>()) {}
  Table(const Table& o) : data_(std::make_unique<std::array<T, count>>(*o.data_)) {}
  Table& operator=(const Table& o) {
    *data_ = *o.data_;
    return *this;
  }

  static constexpr bool in_range(int i) { return i >= First && i <= Last; }

  T& operator[](int i) {
    if (in_range(i)) return (*data_)[i - First];
    return oob(i);
  }
  const T& operator[](int i) const {
    if (in_range(i)) return (*data_)[i - First];
    return const_cast<Table*>(this)->oob(i);
  }

  const T& blank() const { return (*data_)[0]; }
  // Copies the blank record over element i.
  void clear(int i) {
    if (in_range(i) && i != First) (*data_)[i - First] = (*data_)[0];
  }
  // Resets every element (including the blank record) to a default record.
  void reset_all() {
    // Copying one default record is much cheaper than building one for each
    // element (a record may hold tables of its own).
    static const T blank{};
    for (auto& r : *data_) r = blank;
    reported_ = false;
  }

 private:
  T& oob(int i) {
    if (!reported_) {
      reported_ = true;
      table_detail::report_out_of_range(typeid(T).name(), i, First, Last);
    }
    scratch_ = T{};
    return scratch_;
  }
  std::unique_ptr<std::array<T, count>> data_;
  T scratch_{};
  bool reported_ = false;
};
