#include "engine/foreign/Reader.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarvil::engine::foreign {

namespace {

// libarchive reads the file in blocks of this size: large enough that a read costs little
// beside the decompression behind it.
constexpr size_t kReadBlock = 1u << 20;

// The compressions read in-process. Those libarchive can only read through an outside
// program (lzop, lrzip, grzip) stay out: an archive's bytes should never start one.
bool AddFilters(archive* a) {
  for (int (*add)(archive*) :
       {archive_read_support_filter_gzip, archive_read_support_filter_bzip2,
        archive_read_support_filter_compress, archive_read_support_filter_lzma,
        archive_read_support_filter_xz, archive_read_support_filter_lzip,
        archive_read_support_filter_zstd, archive_read_support_filter_lz4,
        archive_read_support_filter_rpm, archive_read_support_filter_uu}) {
    if (add(a) != ARCHIVE_OK) return false;
  }
  return true;
}

bool AddFormats(archive* a) {
  for (int (*add)(archive*) : {archive_read_support_format_tar, archive_read_support_format_cpio,
                               archive_read_support_format_7zip, archive_read_support_format_rar,
                               archive_read_support_format_rar5,
                               archive_read_support_format_iso9660, archive_read_support_format_cab,
                               archive_read_support_format_lha, archive_read_support_format_xar,
                               archive_read_support_format_ar, archive_read_support_format_warc}) {
    if (add(a) != ARCHIVE_OK) return false;
  }
  return true;
}

// The compression's usual suffix after "tar" or "cpio".
const char* FilterSuffix(int code) {
  switch (code) {
    case ARCHIVE_FILTER_GZIP:
      return ".gz";
    case ARCHIVE_FILTER_BZIP2:
      return ".bz2";
    case ARCHIVE_FILTER_COMPRESS:
      return ".Z";
    case ARCHIVE_FILTER_LZMA:
      return ".lzma";
    case ARCHIVE_FILTER_XZ:
      return ".xz";
    case ARCHIVE_FILTER_LZIP:
      return ".lz";
    case ARCHIVE_FILTER_ZSTD:
      return ".zst";
    case ARCHIVE_FILTER_LZ4:
      return ".lz4";
    case ARCHIVE_FILTER_UU:
      return ".uu";
    default:
      return "";
  }
}

// libarchive converts the names of formats that store them as Unicode (7z, RAR, Joliet) into
// the locale's character set, and cannot in the "C" locale a program starts in. Its calls
// run in a UTF-8 locale for this thread only, so that those names come out as UTF-8 while a
// tar's or cpio's bytes still come out as stored, to be decided as legacy names are.
class Utf8Locale {
 public:
  Utf8Locale() {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (utf8 != static_cast<locale_t>(0)) previous_ = uselocale(utf8);
  }
  ~Utf8Locale() {
    if (previous_ != static_cast<locale_t>(0)) uselocale(previous_);
  }
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;

 private:
  locale_t previous_ = static_cast<locale_t>(0);
};

std::string Name(archive_entry* entry) {
  Utf8Locale utf8;
  const char* name = archive_entry_pathname(entry);
  return name != nullptr ? name : "";
}

}  // namespace

Outcome Reader::Open(const std::string& path, std::unique_ptr<Reader>* opened, bool zip,
                     const char* password) {
  std::unique_ptr<Reader> r(new Reader());
  r->a_ = archive_read_new();
  if (r->a_ == nullptr) return Outcome(kCodeFailed, "out of memory", ENOMEM);
  if (!AddFilters(r->a_) || !AddFormats(r->a_) ||
      (zip && archive_read_support_format_zip_seekable(r->a_) != ARCHIVE_OK) ||
      (password != nullptr && *password != '\0' &&
       archive_read_add_passphrase(r->a_, password) != ARCHIVE_OK))
    return Outcome(kCodeFailed, r->error());
  // O_NONBLOCK: a FIFO or a device put in the file's place must not hang the open. The lock
  // is the one the ZIP reader and the engines take: no engine changes the file meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  struct stat st;
  if (fd < 0) {
    const int err = errno;
    return Outcome(kCodeFailed, std::strerror(err), err);
  }
  r->fd_.Reset(fd);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    return Outcome(kCodeFailed, "it is not a regular file");
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    return Outcome(kCodeFailed, "another program is using it");
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  Utf8Locale utf8;
  unsigned char head[2];
  if (!zip && GzipFeed::Available() && ::pread(fd, head, sizeof head, 0) == sizeof head &&
      GzipFeed::StartsGzip(head, sizeof head)) {
    r->gzip_ = std::make_unique<GzipFeed>(fd);
    if (archive_read_open(r->a_, r->gzip_.get(), nullptr, GzipFeed::Read, nullptr) != ARCHIVE_OK)
      return Outcome(kCodeFailed, r->error());
  } else if (archive_read_open_fd(r->a_, fd, kReadBlock) != ARCHIVE_OK) {
    return Outcome(kCodeFailed, r->error());
  }
  r->opened_ = true;
  *opened = std::move(r);
  return {};
}

Reader::~Reader() {
  if (a_ != nullptr) archive_read_free(a_);
}

Reader::Step Reader::Next() {
  Utf8Locale utf8;
  failed_ = false;  // an entry whose data failed does not fail the ones after it
  const int rc = archive_read_next_header(a_, &entry_);
  if (rc == ARCHIVE_EOF) return Step::kEnd;
  if (rc == ARCHIVE_OK || rc == ARCHIVE_WARN) return Step::kEntry;
  failed_ = true;
  return Step::kFailed;
}

ForeignEntry Reader::Describe() const {
  ForeignEntry e;
  e.name = Name(entry_);
  e.mode = archive_entry_mode(entry_);
  // An ar archive holds files only; a member whose mode leaves the type out ("644", as
  // binutils' deterministic ar writes it) is one.
  if ((e.mode & S_IFMT) == 0 &&
      (archive_format(a_) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_AR)
    e.mode |= S_IFREG;
  if (S_ISDIR(e.mode) && (e.name.empty() || e.name.back() != '/')) e.name += '/';
  if (!S_ISDIR(e.mode) && archive_entry_size_is_set(entry_) && archive_entry_size(entry_) > 0)
    e.size = static_cast<uint64_t>(archive_entry_size(entry_));
  if (archive_entry_mtime_is_set(entry_)) e.mtime = archive_entry_mtime(entry_);
  Utf8Locale utf8;
  if (const char* h = archive_entry_hardlink(entry_)) e.hardlink = h;
  if (const char* s = archive_entry_symlink(entry_)) e.symlink = s;
  e.encrypted = archive_entry_is_encrypted(entry_) != 0;
  return e;
}

bool Reader::Block(const void** data, size_t* size, int64_t* offset) {
  la_int64_t off = 0;
  const int rc = archive_read_data_block(a_, data, size, &off);
  *offset = off;
  if (rc == ARCHIVE_OK) return true;
  // A warning here is about the data itself (LHA's checksum that does not match): the entry
  // is not whole, whatever came of it.
  *size = 0;
  if (rc != ARCHIVE_EOF) failed_ = true;
  return false;
}

std::string Reader::error() const {
  // Asked only once a format was chosen: libarchive has no answer before.
  if (opened_ && !IsZip() && archive_read_has_encrypted_entries(a_) > 0) return kNoDecryption;
  const char* text = a_ != nullptr ? archive_error_string(a_) : nullptr;
  if (text != nullptr && *text != '\0') return text;
  const int err = a_ != nullptr ? archive_errno(a_) : 0;
  return err > 0 ? std::strerror(err) : "the archive is damaged";
}

bool Reader::IsZip() const {
  return (archive_format(a_) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_ZIP;
}

std::string Reader::Format() const {
  const int format = archive_format(a_) & ARCHIVE_FORMAT_BASE_MASK;
  std::string filter = FilterSuffix(archive_filter_code(a_, 0));
  if (gzip_ && filter.empty()) filter = ".gz";  // inflated before libarchive saw it
  switch (format) {
    case ARCHIVE_FORMAT_TAR:
      return "tar" + filter;
    case ARCHIVE_FORMAT_CPIO:
      // An RPM package is a cpio archive behind its own header.
      for (int i = 0; i < archive_filter_count(a_); ++i)
        if (archive_filter_code(a_, i) == ARCHIVE_FILTER_RPM) return "RPM";
      return "cpio" + filter;
    case ARCHIVE_FORMAT_7ZIP:
      return "7z";
    case ARCHIVE_FORMAT_RAR:
    case ARCHIVE_FORMAT_RAR_V5:
      return "RAR";
    case ARCHIVE_FORMAT_ISO9660:
      return "ISO 9660";
    case ARCHIVE_FORMAT_CAB:
      return "cab";
    case ARCHIVE_FORMAT_LHA:
      return "LHA";
    case ARCHIVE_FORMAT_XAR:
      return "xar";
    case ARCHIVE_FORMAT_AR:
      return "ar";
    case ARCHIVE_FORMAT_WARC:
      return "WARC";
    default:
      return "";
  }
}

}  // namespace tarvil::engine::foreign
