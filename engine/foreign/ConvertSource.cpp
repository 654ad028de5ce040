#include "engine/foreign/ConvertSource.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "engine/common/Printable.h"
#include "engine/foreign/Names.h"
#include "engine/foreign/Reader.h"
#include "engine/unzip/Destination.h"

namespace tarvil::engine::foreign {

std::unique_ptr<ConvertSource> ConvertSource::Open(const std::string& path,
                                                   const std::string& code_page,
                                                   const char* password, std::string* error) {
  std::unique_ptr<ConvertSource> s(new ConvertSource());
  s->reader_ = Reader::Open(path, error, true, password);
  if (!s->reader_) return nullptr;
  s->path_ = path;
  s->code_page_ = code_page.empty() ? "CP437" : code_page;
  s->have_password_ = password != nullptr && *password != '\0';
  s->source_.Context = s.get();
  s->source_.Next = &ConvertSource::Next;
  s->source_.Read = &ConvertSource::Read;
  return s;
}

ConvertSource::~ConvertSource() = default;

int32_t ConvertSource::Next(void* context, ZipSourceEntry* entry) {
  return static_cast<ConvertSource*>(context)->NextEntry(entry);
}

int64_t ConvertSource::Read(void* context, void* buffer, uint64_t n, ZipSourceEntry* entry) {
  return static_cast<ConvertSource*>(context)->ReadData(static_cast<unsigned char*>(buffer), n,
                                                        entry);
}

int32_t ConvertSource::Message(ZipSourceEntry* entry, int code, std::string text) {
  message_ = std::move(text);
  entry->Message = message_.c_str();
  entry->MessageCode = code;
  return TARVIL_SOURCE_MESSAGE;
}

int32_t ConvertSource::NextEntry(ZipSourceEntry* entry) {
  for (;;) {
    const Reader::Step step = reader_->Next();
    if (step == Reader::Step::kEnd) return TARVIL_SOURCE_END;
    if (step == Reader::Step::kFailed) {
      message_ = "Cannot read " + Printable(path_) + ": " + reader_->error();
      entry->Message = message_.c_str();
      return TARVIL_SOURCE_FAILED;
    }
    const ForeignEntry e = reader_->Describe();
    const names::EntryName name = DecideForeignName(e.name, code_page_);
    if (name.display.empty()) continue;  // "./": the tree's own root
    auto refuse = [&](const std::string& why) {
      return Message(entry, 1, "Not converted: " + Printable(name.display) + ": " + why);
    };
    // A name no extraction would write stays out of the new archive as well.
    unzip::TargetPath target;
    if (std::string why = unzip::SplitEntryName(name.disk, true, &target); !why.empty())
      return refuse(why);
    // Nor one below a link entry: an extraction that follows links would write through it.
    std::string folder;
    for (const std::string& part : target.folders) {
      folder += part + "/";
      if (links_.count(folder) != 0)
        return refuse("it would pass through the symbolic link " + Printable(folder));
    }
    if (S_ISLNK(e.mode)) links_.insert(folder + target.leaf + "/");
    if (!e.hardlink.empty())
      return refuse("it is a hard link to " + Printable(DecideForeignName(e.hardlink, "").display));
    if (!S_ISREG(e.mode) && !S_ISDIR(e.mode) && !S_ISLNK(e.mode))
      return refuse("it is not a regular file");
    if (e.encrypted && !(reader_->IsZip() && have_password_))
      return refuse(reader_->IsZip() ? "it is encrypted and no password was given"
                                     : "encrypted archives of this format are not supported");
    name_ = name.disk;
    link_ = S_ISLNK(e.mode) ? e.symlink : std::string();
    link_at_ = 0;
    block_ = nullptr;
    block_left_ = 0;
    at_ = 0;
    holes_ = 0;
    data_ended_ = false;
    entry->Name = name_.c_str();
    entry->MTime = e.mtime;
    entry->Mode = static_cast<uint32_t>(e.mode);
    // A symbolic link is kept as ZIP keeps one: its target is the entry's data.
    entry->Size = S_ISLNK(e.mode) ? link_.size() : e.size;
    return TARVIL_SOURCE_ENTRY;
  }
}

int64_t ConvertSource::ReadData(unsigned char* buffer, uint64_t n, ZipSourceEntry* entry) {
  if (!link_.empty()) {
    const size_t give = static_cast<size_t>(std::min<uint64_t>(n, link_.size() - link_at_));
    std::memcpy(buffer, link_.data() + link_at_, give);
    link_at_ += give;
    return static_cast<int64_t>(give);
  }
  uint64_t given = 0;
  while (given < n) {
    if (holes_ > 0) {
      const uint64_t zeros = std::min(holes_, n - given);
      std::memset(buffer + given, 0, static_cast<size_t>(zeros));
      holes_ -= zeros;
      given += zeros;
      at_ += zeros;
      continue;
    }
    if (block_left_ > 0) {
      const size_t take = static_cast<size_t>(std::min<uint64_t>(block_left_, n - given));
      std::memcpy(buffer + given, block_, take);
      block_ += take;
      block_left_ -= take;
      given += take;
      at_ += take;
      continue;
    }
    if (data_ended_) break;
    const void* data = nullptr;
    size_t size = 0;
    int64_t offset = 0;
    if (!reader_->Block(&data, &size, &offset)) {
      if (reader_->failed()) {
        message_ = "Cannot read " + Printable(name_) + ": " + reader_->error();
        entry->Message = message_.c_str();
        return -1;
      }
      data_ended_ = true;
      continue;
    }
    block_ = static_cast<const unsigned char*>(data);
    block_left_ = size;
    if (offset > 0 && static_cast<uint64_t>(offset) > at_) holes_ = offset - at_;
  }
  return static_cast<int64_t>(given);
}

}  // namespace tarvil::engine::foreign
