// How an I/O step of the engines ends: done, or the system error that stopped it. A step
// returns its status as a value (as libdeflate returns its result code), so that the
// caller reads the reason from what it was given, never from errno some calls later.
#pragma once

#include <cerrno>

namespace tarvil::engine {

class [[nodiscard]] IoStatus {
 public:
  constexpr IoStatus() = default;  // done
  // The error errno holds now (EIO when it holds none, so that a failure never reads as done).
  static IoStatus FromErrno() { return IoStatus(errno != 0 ? errno : EIO); }
  static constexpr IoStatus Error(int err) { return IoStatus(err != 0 ? err : EIO); }

  constexpr bool ok() const { return err_ == 0; }
  constexpr explicit operator bool() const { return ok(); }
  // The errno value of the failure; 0 when done.
  constexpr int err() const { return err_; }

 private:
  constexpr explicit IoStatus(int err) : err_(err) {}
  int err_ = 0;
};

}  // namespace tarvil::engine
