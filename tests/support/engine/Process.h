// Limits and identities that must not stick to the test process: the test runs the part that
// needs them in a child.
#pragma once

#include <cstdint>
#include <functional>

namespace tarvil::test {

// Runs body in a forked child that exits with what body returns; the child's exit status, or
// -1 when it did not exit by itself. Failed expectations inside body are not seen by the
// parent: body says what it found by its result.
int InChild(const std::function<int()>& body);

// From here on, writing a file beyond `bytes` fails with EFBIG (as on a full disk) instead
// of ending the process.
void LimitFileSize(uint64_t bytes);

// Runs as the user and group nobody when root (for whom file modes do not bite); false if
// that cannot be done.
bool BecomeNobodyIfRoot();

}  // namespace tarvil::test
