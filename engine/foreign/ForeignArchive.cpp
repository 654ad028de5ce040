#include "engine/foreign/ForeignArchive.h"

#include "engine/foreign/Reader.h"

namespace tarvil::engine::foreign {

std::string Identify(const std::string& path) {
  std::unique_ptr<Reader> reader;
  if (!Reader::Open(path, &reader)) return "";
  // An archive whose first entry reads, or whose first header is encrypted (7z's encrypted
  // names); a file cut short before its first entry is left to the known-format names, as
  // libarchive's guess at such a stub is not to be relied on.
  const Reader::Step step = reader->Next();
  if (step == Reader::Step::kEnd) return "";
  if (step == Reader::Step::kFailed && reader->error() != kNoDecryption) return "";
  return reader->Format();
}

ForeignListing List(const std::string& path) {
  ForeignListing listing;
  std::unique_ptr<Reader> reader;
  if (Outcome opened = Reader::Open(path, &reader); !opened) {
    listing.error = opened.message();
    return listing;
  }
  for (;;) {
    const Reader::Step step = reader->Next();
    if (listing.format.empty()) listing.format = reader->Format();
    if (listing.format.empty()) {
      listing.entries.clear();
      listing.error = "it is not an archive of a format Tarvil reads";
      return listing;
    }
    if (step == Reader::Step::kFailed) {
      listing.error = reader->error();
      return listing;
    }
    if (step == Reader::Step::kEnd) break;
    listing.entries.push_back(reader->Describe());
  }
  listing.complete = true;
  return listing;
}

FormatWords WordsFor(const std::string& format) {
  const bool image = format == "ISO 9660";
  // Said as letters or with a vowel first: "an ISO", "an RPM", "an LHA", "an ar".
  const bool an = image || format == "RPM" || format == "LHA" || format == "ar";
  return {image             ? FormatNoun::kImage
          : format == "RPM" ? FormatNoun::kPackage
                            : FormatNoun::kArchive,
          an};
}

std::string Describe(const std::string& format) {
  const FormatWords words = WordsFor(format);
  const char* noun = words.noun == FormatNoun::kImage     ? " image"
                     : words.noun == FormatNoun::kPackage ? " package"
                                                          : " archive";
  return std::string(words.an ? "an " : "a ") + format + noun;
}

}  // namespace tarvil::engine::foreign
