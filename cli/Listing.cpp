#include "cli/Listing.h"

#include "engine/common/Printable.h"

#include <charconv>
#include <cinttypes>
#include <string>

namespace tarvil::cli {

namespace {

// The saving, as unzip shows it: 0% for a stored entry, 75% when a quarter is left.
std::string Ratio(uint64_t compressed, uint64_t size) {
  if (size == 0 || compressed >= size) return "0%";
  const uint64_t saved = size - compressed;
  return std::to_string(static_cast<int>(saved * 100.0 / static_cast<double>(size) + 0.5)) + "%";
}

// DOS times are the local time of the machine that wrote them; shown field by field, as
// stored, so that a value no calendar knows is still visible for what it is.
std::string IsoDateTime(uint32_t dos) {
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", 1980 + (dos >> 25),
                (dos >> 21) & 15u, (dos >> 16) & 31u, (dos >> 11) & 31u, (dos >> 5) & 63u,
                (dos & 31u) * 2);
  return text;
}

// A number, or "-" where the archive's format does not tell it.
std::string Known(bool known, uint64_t n) {
  return known ? std::to_string(n) : "-";
}

void PrintLong(FILE* out, const std::vector<ZipDirEntry>& entries, bool complete,
               const ArchiveDetails& details, const std::string& foreignFormat) {
  // An archive of another format tells no packed size, method, level or CRC of its own
  // entries, and has no ZIP comment: its format stands as the method.
  const bool zip = foreignFormat.empty();
  std::fprintf(out, "%-19s  %12s  %12s  %5s  %-9s  %-10s  %-9s  %-7s  %s\n", "Date       Time",
               "Size", "Compressed", "Ratio", "Method", "Level", "Encrypted", "Comment", "Name");
  const std::vector<int> central = MatchCentral(entries, details);
  uint64_t size = 0, compressed = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ZipDirEntry& e = entries[i];
    const CentralDetails* c = central[i] >= 0 ? &details.Entries[central[i]] : nullptr;
    const std::string extra = c != nullptr ? c->Extra : std::string();
    const uint16_t method = RealMethod(e.CompressionMethod, extra);
    const std::string levelName = zip ? LevelName(method, e.GeneralFlags) : "";
    const char* level = levelName.empty() ? "-" : levelName.c_str();
    const std::string kind = zip ? EncryptionName(e.GeneralFlags, e.CompressionMethod, extra)
                                 : (e.GeneralFlags & 1u ? "yes" : "None");
    const char* encryption = kind == "None" ? "no" : kind.c_str();
    const char* comment = !zip ? "-" : c != nullptr && !c->Comment.empty() ? "yes" : "no";
    std::fprintf(
        out, "%s  %12" PRIu64 "  %12s  %5s  %-9s  %-10s  %-9s  %-7s  ",
        IsoDateTime(e.DateTime).c_str(), e.UncompressedSize, Known(zip, e.CompressedSize).c_str(),
        zip ? Ratio(e.CompressedSize, e.UncompressedSize).c_str() : "-",
        zip ? MethodName(method).c_str() : foreignFormat.c_str(), level, encryption, comment);
    // The readable form is for a person at a terminal: the decoded name through the one
    // escaping.
    const std::string shown = tarvil::engine::Printable(e.DisplayName);
    std::fwrite(shown.data(), 1, shown.size(), out);
    std::fputc('\n', out);
    size += e.UncompressedSize;
    compressed += e.CompressedSize;
  }
  std::fprintf(out, "%-19s  %12" PRIu64 "  %12s  %5s  %zu %s%s\n", "", size,
               Known(zip, compressed).c_str(), zip ? Ratio(compressed, size).c_str() : "-",
               entries.size(), entries.size() == 1 ? "entry" : "entries",
               complete ? "" : " (the listing stops before the archive's end)");
  if (details.Read && !details.Comment.empty())
    std::fprintf(out, "The archive has a comment (tarvil-cli comment prints it).\n");
}

}  // namespace

void PrintListing(FILE* out, ListForm form, const std::vector<ZipDirEntry>& entries, bool complete,
                  const ArchiveDetails& details, const std::string& foreignFormat) {
  switch (form) {
    case ListForm::Lines: {
      // Formatted by hand: printf's parsing of the format was a fifth of listing a large
      // archive.
      // Written 64 KiB at a time, not a call (and a lock of the stream) per line.
      std::string line;
      for (const ZipDirEntry& e : entries) {
        if (line.size() >= (64u << 10)) {
          std::fwrite(line.data(), 1, line.size(), out);
          line.clear();
        }
        line.append(e.FileName.data(), e.FileName.size());
        char fields[64];
        char* p = fields;
        *p++ = '\t';
        p = std::to_chars(p, p + 20, e.CompressedSize).ptr;  // 20 digits hold any 64 bits
        *p++ = '\t';
        p = std::to_chars(p, p + 20, e.UncompressedSize).ptr;
        *p++ = '\t';
        for (int shift = 28; shift >= 0; shift -= 4)
          *p++ = "0123456789abcdef"[(e.DateTime >> shift) & 15];
        *p++ = '\n';
        line.append(fields, p);
      }
      std::fwrite(line.data(), 1, line.size(), out);
      if (complete) std::fprintf(out, "# complete %zu\n", entries.size());
      break;
    }
    case ListForm::NulNames:
      for (const ZipDirEntry& e : entries) {
        std::fwrite(e.FileName.data(), 1, e.FileName.size(), out);
        std::fputc('\0', out);
      }
      break;
    case ListForm::Long:
      PrintLong(out, entries, complete, details, foreignFormat);
      break;
  }
}

}  // namespace tarvil::cli
