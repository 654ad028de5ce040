/*
 * Turns a Call into the engine's ZipParams record, runs ZipEngExec on it and returns its result,
 * with reports going to a CallbackRecorder. A separate check puts an archive through the
 * local-header walk, Python's zipfile and 7zz.
 */
#include "tests/engine_zip/ZipCall.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "engine/EngineRecords.h"
#include "tests/support/engine/Files.h"
#include "tests/support/engine/ZipWalk.h"

namespace tarvil::test {

int32_t Exec(const Call& c, CallbackRecorder& rec) {
  auto p = std::make_unique<ZipParams>();
  std::memset(p.get(), 0, sizeof(ZipParams));
  p->Caller = &rec;
  p->Version = 110;
  p->Callback = &CallbackRecorder::Callback;
  p->VerboseFlag = c.verbose;
  p->Reserved44 = 1;
  p->Reserved56 = 1;
  p->Level = c.level;
  // Deleting forces 0 whatever dir_names says; otherwise the flag is its inverse, so dir_names
  // true also gives 0.
  p->NoDirNames = c.del ? 0 : !c.dir_names;
  p->RecurseDirs = c.recurse;
  p->Reserved80 = c.del ? 0 : 1;
  p->ForceDOS = c.force_dos;
  p->MoveFiles = c.move;
  p->DeleteMode = c.del;
  p->Update = c.update;
  // Update wins when a Call sets both.
  p->Freshen = c.freshen && !c.update;
  p->ZipTime = c.zip_time;
  p->Reserved128 = 7;
  p->EditMode = c.edit;
  p->NameEncoding = c.name_encoding.c_str();
  p->Comment = c.comment.data();
  p->CommentSize = static_cast<int32_t>(c.comment.size());
  // The record holds bare pointers into these copies, so both must stay alive and unresized until
  // ZipEngExec returns.
  std::vector<std::string> texts = c.specs;
  std::string name = c.archive;
  p->ArchiveName = name.data();
  for (auto& t : texts) p->FileSpecs[p->FileSpecCount++] = t.data();
  int32_t n = ZipEngExec(p.get());
  // Compares addresses, not text.
  EXPECT_EQ(p->ArchiveName, name.data()) << "the engine leaves ArchiveName as it found it";
  EXPECT_EQ(p->FileSpecCount, static_cast<int32_t>(texts.size()));
  return n;
}

int32_t Exec(const Call& c) {
  CallbackRecorder rec;
  return Exec(c, rec);
}

// Only the walk is told of prefix; both tools get the whole file.
void ExpectReadable(const std::string& archive, uint64_t prefix) {
  auto walk = WalkLocalHeaders(archive, prefix);
  EXPECT_TRUE(walk.complete) << archive << ": " << walk.problem;
  EXPECT_EQ(Sh("python3 -m zipfile -t " + ShellQuote(archive)), 0)
      << "python zipfile rejects " << archive;
  EXPECT_EQ(Sh("7zz t " + ShellQuote(archive)), 0) << "7zz rejects " << archive;
}

}  // namespace tarvil::test
