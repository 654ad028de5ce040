// The listing's filter: the text typed into the filter field, matched against a row's shown
// name. Plain text is found anywhere in the name, ignoring case; a text that begins with "*"
// or "?" is a wildcard pattern ("*", "?", "[...]") over the whole name, "/" included.
#pragma once

#include <QRegularExpression>
#include <QString>

namespace tarvil {

class NameFilter {
 public:
  explicit NameFilter(const QString& text);

  bool Matches(QStringView name) const;
  // True when every name this filter accepts was accepted by `before` too, so that only
  // the rows `before` showed need to be looked at again.
  bool Narrows(const NameFilter& before) const;
  const QString& Text() const { return text_; }
  bool IsPattern() const { return pattern_; }

 private:
  QString text_;
  bool pattern_ = false;
  QRegularExpression regex_;
};

}  // namespace tarvil
