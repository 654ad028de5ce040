/*
 * Checks the helpers that the engines share: errno mapping, worker count, file reads and copies,
 * large buffers and descriptor ownership. The tests share no state, and the file tests use
 * temporary files that are unlinked as soon as they are open. Much of the weight lies on the
 * edges: input that ends early, settings that are not clean numbers, and objects that are moved
 * from or released while still in use.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/common/FileIo.h"
#include "engine/common/IoError.h"
#include "engine/common/LargeBuffer.h"
#include "engine/common/UniqueFd.h"
#include "engine/common/WorkerCount.h"
#include "rtl/Exceptions.h"

namespace tarvil::engine {
namespace {

TEST(IoErrorTest, TheEnginesMapErrnoAsTheRuntimeLayerDoes) {
  // Linux's generic errno table ends at 133, so the loop covers it whole. The fixed values below
  // catch a change made to both mappings alike.
  for (int err = 1; err < 134; ++err)
    EXPECT_EQ(IoErrorCode(err), rtl::InOutCodeFromErrno(err)) << "errno " << err;
  EXPECT_EQ(IoErrorCode(EBUSY), 5);
  EXPECT_EQ(IoErrorCode(0), 1);  // a failure without errno is still an error
}

// Counts the processors that this process may run on, not those of the machine, so the expectation
// holds under a restricted affinity too. If the mask can't be read, it falls back to 1.
unsigned Cpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

TEST(WorkerCountTest, OnlyAWholePositiveNumberIsTaken) {
  // A leading blank is accepted but a trailing one is not, and a number that is too large is
  // capped instead of refused: "999" gives 256.
  struct Case {
    const char* setting;
    unsigned expected;  // 0: the processors
  } cases[] = {{nullptr, 0}, {"4", 4},  {"1", 1},     {"4x", 0}, {"", 0},
               {"0", 0},     {"-3", 0}, {"999", 256}, {" 2", 2}, {"2 ", 0}};
  for (const Case& c : cases) {
    unsigned want = c.expected == 0 ? Cpus() : c.expected;
    EXPECT_EQ(WorkerCount(c.setting), want) << (c.setting ? c.setting : "(unset)");
  }
}

TEST(FileIoTest, WholeReadsCopiesAndTheirEnds) {
  char templ[] = "/tmp/engine-fileio-XXXXXX";
  UniqueFd in(mkstemp(templ));
  ASSERT_TRUE(in.Valid());
  // The file lives on until its descriptor closes, so nothing is left behind even when an
  // assertion returns early.
  unlink(templ);
  std::string text(100000, 'a');
  // The pattern repeats only every 23 bytes, so data read from a slightly wrong offset doesn't
  // match.
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 23);
  ASSERT_TRUE(PWriteAll(in.Get(), text.data(), text.size(), 0));
  char buf[10];
  ASSERT_TRUE(PReadAll(in.Get(), buf, sizeof buf, text.size() - sizeof buf));
  EXPECT_EQ(std::string(buf, sizeof buf), text.substr(text.size() - sizeof buf));
  // Reaching the end of a file sets no errno, so clearing it first proves that EIO comes from the
  // helper. Only 5 of the 10 bytes asked for exist here.
  errno = 0;
  IoStatus cut = PReadAll(in.Get(), buf, sizeof buf, text.size() - 5);
  EXPECT_FALSE(cut);
  EXPECT_EQ(cut.err(), EIO);
  EXPECT_EQ(errno, EIO);

  char templ2[] = "/tmp/engine-fileio-XXXXXX";
  UniqueFd out(mkstemp(templ2));
  ASSERT_TRUE(out.Valid());
  unlink(templ2);
  ASSERT_TRUE(CopyRange(in.Get(), 10, out.Get(), 3, 50000));
  std::vector<char> copied(50000);
  ASSERT_TRUE(PReadAll(out.Get(), copied.data(), copied.size(), 3));
  EXPECT_EQ(std::string(copied.begin(), copied.end()), text.substr(10, 50000));
  errno = 0;
  EXPECT_FALSE(CopyRange(in.Get(), text.size() - 10, out.Get(), 0, 20));
  EXPECT_EQ(errno, EIO);

  // Unlike PReadAll, ReadFull starts at the descriptor's own position and takes the end of the
  // file as success: 10 of 64 bytes, reported through got.
  ASSERT_EQ(lseek(in.Get(), 99990, SEEK_SET), 99990);
  std::vector<char> tail(64);
  size_t got = 0;
  EXPECT_TRUE(ReadFull(in.Get(), tail.data(), tail.size(), &got));
  EXPECT_EQ(got, 10u);
}

// A mapped buffer is written from the moment it is had, while its pages are still being
// faulted in behind the writer's back; it may go, or move, at any point of that.
TEST(LargeBufferTest, WrittenWhileItsPagesComeInAndGoneOrMovedAtAnyPoint) {
  for (const size_t size : {size_t{1000}, size_t{2} << 20, (size_t{48} << 20) + 4095}) {
    LargeBuffer buffer;
    ASSERT_TRUE(buffer.Allocate(size));
    ASSERT_GE(buffer.Size(), size);
    uint8_t* data = buffer.Data();
    // A stride of 997 touches every 4 KiB page several times. The check after the move stops
    // before the last byte, which holds its own mark.
    for (size_t i = 0; i < size; i += 997) data[i] = static_cast<uint8_t>(i * 31 + 7);
    data[size - 1] = 0x5a;
    LargeBuffer moved = std::move(buffer);
    EXPECT_EQ(buffer.Data(), nullptr);
    // The move must hand over the same memory, not a copy, because pointers taken before it stay
    // in use.
    ASSERT_EQ(moved.Data(), data);
    size_t wrong = 0;
    for (size_t i = 0; i + 1 < size; i += 997) wrong += data[i] != static_cast<uint8_t>(i * 31 + 7);
    EXPECT_EQ(wrong, 0u) << size;
    EXPECT_EQ(data[size - 1], 0x5a);
  }
  for (int round = 0; round < 20; ++round) {  // gone before its pages are all in
    LargeBuffer buffer;
    ASSERT_TRUE(buffer.Allocate(size_t{64} << 20));
    buffer.Data()[round] = 1;
    // Odd rounds drop the 64 MiB by allocating again over it, even rounds through the destructor,
    // so both ways of letting go are tried early.
    if (round % 2 == 1) {
      ASSERT_TRUE(buffer.Allocate(size_t{8} << 20));
    }
  }
}

TEST(UniqueFdTest, OwnsOneDescriptorAndHandsItOn) {
  UniqueFd a(open("/dev/null", O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(a.Valid());
  // The number is kept apart because b no longer has it after Reset, and the check for closing
  // needs it.
  int fd = a.Get();
  UniqueFd b(std::move(a));
  EXPECT_FALSE(a.Valid());
  EXPECT_EQ(b.Get(), fd);
  b.Reset();
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);  // closed
}

}  // namespace
}  // namespace tarvil::engine
