/*
 * A test host loads the bridge library with dlopen, resolves the names in export_names and calls
 * the exports the way a script host would. Host::call queues the Params, makes itself the thread's
 * current host and passes a host_info whose fetch and store entries are C functions forwarding to
 * that host. Fetches pop the queue in order and record the first error in the error word, and
 * store_var records every write for later inspection. run_scenario turns a line script into such
 * calls and prints each answer with its stores, while ErrorCapture redirects stderr to an unlinked
 * temporary file so its text can be read back.
 */
#include "bridge/host/host.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace qelsw_host {
namespace {

// The host whose call is running: the fetch entries carry no context.
thread_local Host* current = nullptr;

// With no current host, fetches return their default or null and stores are dropped.
std::int32_t c_fetch_int(std::int32_t d) { return current ? current->fetch_int(d) : d; }
const char* c_fetch_string() { return current ? current->fetch_string() : nullptr; }
double c_fetch_double(double d) { return current ? current->fetch_double(d) : d; }
void* c_fetch_var(std::int32_t* index) { return current ? current->fetch_var(index) : nullptr; }
void c_store_var(void* var, std::int32_t index, std::int32_t type, const void* value) {
  if (current) current->store_var(var, index, type, value);
}

}  // namespace

// These two exports take a plain integer as their first argument instead of host_info, so call()
// must pass them a number.
bool takes_integer(const std::string& name) { return name == "steaminit" || name == "steamset_max"; }

// A linear search; the position also selects the resolved symbol, and -1 marks an unknown name.
int export_index(const std::string& name) {
  for (std::size_t i = 0; i < export_names.size(); ++i)
    if (name == export_names[i]) return static_cast<int>(i);
  return -1;
}

Param Param::of(std::int32_t v) {
  Param p;
  p.kind = integer;
  p.i = v;
  return p;
}

Param Param::of(double v) {
  Param p;
  p.kind = real;
  p.d = v;
  return p;
}

Param Param::of(std::string v) {
  Param p;
  p.kind = text;
  p.s = std::move(v);
  return p;
}

Param Param::var(std::string name, std::int32_t index) {
  Param p;
  p.kind = variable;
  p.s = std::move(name);
  p.index = index;
  return p;
}

Param Param::none() { return Param{}; }

// A parameter the host failed to supply: fetching it records this code in the error word.
Param Param::bad(std::int32_t error) {
  Param p;
  p.kind = missing;
  p.error = error;
  return p;
}

Param Param::null() {
  Param p;
  p.kind = null_text;
  return p;
}

// RTLD_NOW resolves everything at load and RTLD_LOCAL keeps the library's symbols out of the
// global namespace; exports that are missing are collected in unresolved_ instead of failing the
// load.
Library::Library(const std::string& path) {
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* e = dlerror();
    error_ = e ? e : "dlopen failed";
    return;
  }
  for (std::size_t i = 0; i < export_names.size(); ++i) {
    symbols_[i] = dlsym(handle_, export_names[i]);
    if (!symbols_[i]) unresolved_.push_back(export_names[i]);
  }
}

Library::~Library() {
  if (handle_) dlclose(handle_);
}

void* Library::lookup(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

Host::Host(const Library& lib) : lib_(lib) {
  info_.error_word = &error_word_;
  info_.fetch_int = c_fetch_int;
  info_.fetch_string = c_fetch_string;
  info_.fetch_double = c_fetch_double;
  info_.fetch_var = c_fetch_var;
  info_.store_var = c_store_var;
}

// Clears current if this host is destroyed while still current, so the C entries do not reach a
// dead object.
Host::~Host() {
  if (current == this) current = nullptr;
}

std::int32_t Host::call(const std::string& name, std::vector<Param> params) {
  int index = export_index(name);
  // -1000 marks an unknown or unresolved export, apart from the -1 an export itself answers.
  if (index < 0 || !lib_.symbol(index)) return -1000;
  queue_.assign(params.begin(), params.end());
  texts_.clear();
  error_word_ = 0;
  // The outer host is saved and restored, so a call made while another host's call is running
  // hands control back to it afterwards.
  Host* outer = current;
  current = this;
  std::int32_t result;
  if (takes_integer(name)) {
    std::intptr_t arg = 0;
    if (!queue_.empty()) {
      // Only the first queued parameter's integer is passed on; any further parameters are
      // ignored.
      arg = queue_.front().i;
      queue_.pop_front();
    }
    auto fn = reinterpret_cast<qelsw_int_export>(lib_.symbol(index));
    result = fn(arg, 0, 0, 0);
  } else {
    auto fn = reinterpret_cast<qelsw_host_export>(lib_.symbol(index));
    result = fn(&info_, 0, 0, 0);
  }
  current = outer;
  return result;
}

// Searches newest first, so the latest store to a variable wins; gives null if it was never
// stored.
const Stored* Host::value(const std::string& var) const {
  for (auto it = stores_.rbegin(); it != stores_.rend(); ++it)
    if (it->var == var) return &*it;
  return nullptr;
}

bool Host::next(Param& p) {
  if (queue_.empty()) return false;
  p = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

void Host::fail(std::int32_t code) {
  // Only the first failure is kept: with two mistyped parameters, the first one's code is what the
  // export sees.
  if (error_word_ == 0) error_word_ = code;
}

std::int32_t Host::fetch_int(std::int32_t d) {
  Param p;
  // An omitted or exhausted parameter gives the default, but a wrong kind gives 0 and records an
  // error.
  if (!next(p) || p.kind == Param::omitted) return d;
  if (p.kind == Param::integer) return p.i;
  fail(p.kind == Param::missing ? p.error : error_mistyped);
  return 0;
}

double Host::fetch_double(double d) {
  Param p;
  if (!next(p) || p.kind == Param::omitted) return d;
  if (p.kind == Param::real) return p.d;
  // An integer is accepted and widened where a real is expected.
  if (p.kind == Param::integer) return p.i;
  fail(p.kind == Param::missing ? p.error : error_mistyped);
  return 0;
}

const char* Host::fetch_string() {
  Param p;
  // An omitted text comes back as an empty string, not null, so an export's required-parameter
  // check passes; only an explicit null text yields nullptr without an error.
  if (!next(p) || p.kind == Param::omitted) {
    texts_.emplace_back();
    return texts_.back().c_str();
  }
  if (p.kind == Param::text) {
    texts_.push_back(std::move(p.s));
    return texts_.back().c_str();
  }
  if (p.kind != Param::null_text) fail(p.kind == Param::missing ? p.error : error_mistyped);
  return nullptr;
}

void* Host::fetch_var(std::int32_t* index) {
  Param p;
  if (index) *index = 0;
  if (!next(p) || p.kind == Param::omitted) {
    // The index is zeroed first, so every failing path leaves it at 0.
    fail(error_missing);  // a variable has no default
    return nullptr;
  }
  if (p.kind != Param::variable) {
    fail(p.kind == Param::missing ? p.error : error_mistyped);
    return nullptr;
  }
  // One Variable per name, created on first use; its address is the identity that store_var maps
  // back to the name.
  auto& slot = variables_[p.s];
  if (!slot) slot = std::make_unique<Variable>(Variable{p.s});
  if (index) *index = p.index;
  return slot.get();
}

void Host::store_var(void* var, std::int32_t index, std::int32_t type, const void* value) {
  Stored s;
  // A pointer that matches no known variable is recorded under "?".
  s.var = "?";
  for (auto& [name, v] : variables_)
    if (v.get() == var) s.var = name;
  s.index = index;
  s.type = type;
  // The value is copied according to its type; a null value or an unknown type leaves the fields
  // at their defaults.
  if (value) {
    if (type == qelsw_type_int)
      std::memcpy(&s.i, value, sizeof s.i);
    else if (type == qelsw_type_double)
      std::memcpy(&s.d, value, sizeof s.d);
    else if (type == qelsw_type_text)
      s.s = static_cast<const char*>(value);
  }
  stores_.push_back(std::move(s));
}

namespace {

// The grammar: "-" for an omitted parameter, "!" for a bad one, "text" in quotes, @name or
// @name[3] for a variable with an index, a token holding '.', 'e' or 'E' without "0x" for a real,
// else an integer in base 0, e.g. "0x1E" gives 30 and "010" gives 8.
bool parse_param(const std::string& tok, Param& out) {
  if (tok == "-") {
    out = Param::none();
    return true;
  }
  if (tok == "!") {
    out = Param::bad();
    return true;
  }
  if (tok.size() >= 2 && tok.front() == '"' && tok.back() == '"') {
    out = Param::of(tok.substr(1, tok.size() - 2));
    return true;
  }
  if (tok.size() >= 2 && tok.front() == '@') {
    std::string name = tok.substr(1);
    std::int32_t index = 0;
    auto open = name.find('[');
    if (open != std::string::npos) {
      // "@v[2]" yields the name "v" with index 2; a lone "@" fails the size test and ends in the
      // number parse, which rejects it.
      index = static_cast<std::int32_t>(std::strtol(name.c_str() + open + 1, nullptr, 10));
      name.resize(open);
    }
    out = Param::var(name, index);
    return true;
  }
  char* end = nullptr;
  if (tok.find_first_of(".eE") != std::string::npos && tok.find("0x") == std::string::npos) {
    double d = std::strtod(tok.c_str(), &end);
    if (end && *end == 0 && end != tok.c_str()) {
      out = Param::of(d);
      return true;
    }
    return false;
  }
  long v = std::strtol(tok.c_str(), &end, 0);
  if (!end || *end != 0 || end == tok.c_str()) return false;
  out = Param::of(static_cast<std::int32_t>(v));
  return true;
}

// Splits a line into tokens; a quoted text may hold spaces.
std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::size_t start = i;
    if (line[i] == '"') {
      i = line.find('"', i + 1);
      i = i == std::string::npos ? line.size() : i + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    }
    out.push_back(line.substr(start, i - start));
  }
  return out;
}

}  // namespace

// Each line is an export name followed by parameter tokens; blank and '#' lines are skipped, and
// an unknown export or a bad parameter is reported with its 1-based line number and is not called.
std::string run_scenario(Host& host, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto toks = tokens(line);
    if (toks.empty() || toks[0][0] == '#') continue;
    if (export_index(toks[0]) < 0) {
      out << number << ": unknown export " << toks[0] << "\n";
      continue;
    }
    std::vector<Param> params;
    bool good = true;
    for (std::size_t i = 1; i < toks.size() && good; ++i) {
      Param p;
      good = parse_param(toks[i], p);
      params.push_back(std::move(p));
    }
    if (!good) {
      out << number << ": bad parameter\n";
      continue;
    }
    // Stores are cleared before each call, so the output lists only this call's writes, as name ->
    // result ; var[index]=value.
    host.clear_stores();
    std::int32_t r = host.call(toks[0], std::move(params));
    out << toks[0] << " -> " << r;
    for (auto& s : host.stores()) {
      out << " ; " << s.var;
      if (s.index != 0) out << "[" << s.index << "]";
      out << "=";
      if (s.type == qelsw_type_int)
        out << s.i;
      else if (s.type == qelsw_type_double)
        out << s.d;
      else if (s.type == qelsw_type_text)
        out << '"' << s.s << '"';
      else
        out << "(type " << s.type << ")";
    }
    out << "\n";
  }
  return out.str();
}

// stderr is flushed first so that earlier buffered text goes to the real stderr; the file is
// unlinked at once and disappears when closed, and if mkstemp fails nothing is redirected.
ErrorCapture::ErrorCapture() {
  std::fflush(stderr);
  char path[] = "/tmp/qelsw_errorsXXXXXX";
  file_ = mkstemp(path);
  if (file_ < 0) return;
  unlink(path);
  saved_ = dup(STDERR_FILENO);
  dup2(file_, STDERR_FILENO);
}

ErrorCapture::~ErrorCapture() {
  std::fflush(stderr);
  if (saved_ >= 0) {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  if (file_ >= 0) close(file_);
}

std::string ErrorCapture::text() const {
  std::fflush(stderr);
  std::string out;
  if (file_ < 0) return out;
  char buf[4096];
  off_t at = 0;
  for (;;) {
    // pread reads from offset 0 without moving the shared file offset that stderr writes advance.
    ssize_t n = pread(file_, buf, sizeof buf, at);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    at += n;
  }
  return out;
}

}  // namespace qelsw_host
