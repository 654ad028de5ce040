#include "toolkit/NameFilter.h"

namespace tarvil {

namespace {

// "*" any run of characters, "?" one character, "[...]" one of a set ("[!...]" or "[^...]"
// none of it); everything else stands for itself. Unlike a path glob, "*" crosses "/": a
// name's folder part is part of the name here.
QString WildcardToRegex(const QString& pattern) {
  QString re = QStringLiteral("\\A(?:");
  const qsizetype n = pattern.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = pattern[i];
    if (c == u'*') {
      re += QStringLiteral(".*");
    } else if (c == u'?') {
      re += u'.';
    } else if (c == u'[') {
      // A set runs to the next "]" that is not its first member; without one, "[" is literal.
      qsizetype j = i + 1;
      if (j < n && (pattern[j] == u'!' || pattern[j] == u'^')) ++j;
      if (j < n && pattern[j] == u']') ++j;
      while (j < n && pattern[j] != u']') ++j;
      if (j >= n) {
        re += QStringLiteral("\\[");
        continue;
      }
      QString set = QStringLiteral("[");
      qsizetype k = i + 1;
      if (pattern[k] == u'!' || pattern[k] == u'^') {
        set += u'^';
        ++k;
      }
      for (; k < j; ++k) {
        const QChar m = pattern[k];
        if (m == u'\\' || m == u'[' || m == u']' || m == u'^') set += u'\\';
        set += m;
      }
      re += set + u']';
      i = j;
    } else {
      re += QRegularExpression::escape(QString(c));
    }
  }
  return re + QStringLiteral(")\\z");
}

}  // namespace

NameFilter::NameFilter(const QString& text)
    : text_(text), pattern_(text.startsWith(u'*') || text.startsWith(u'?')) {
  if (!pattern_) return;
  regex_.setPattern(WildcardToRegex(text));
  regex_.setPatternOptions(QRegularExpression::CaseInsensitiveOption |
                           QRegularExpression::DotMatchesEverythingOption);
  regex_.optimize();
}

bool NameFilter::Matches(QStringView name) const {
  if (!pattern_) return name.contains(text_, Qt::CaseInsensitive);
  return regex_.isValid() && regex_.match(name).hasMatch();
}

bool NameFilter::Narrows(const NameFilter& before) const {
  if (pattern_ || before.pattern_) return false;
  return text_.contains(before.text_, Qt::CaseInsensitive);
}

}  // namespace tarvil
