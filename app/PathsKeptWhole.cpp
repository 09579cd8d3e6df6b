#include "app/PathsKeptWhole.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace pictra {

namespace {

constexpr QChar kWordJoiner(0x2060);
// Longer paths than this are left to break: a box's line holds about as many characters.
constexpr qsizetype kLongestKeptWhole = 60;

// A path: a drive and a separator, or a separator, at the start of a word, up to the next space.
const QRegularExpression& PathPattern() {
  static const QRegularExpression pattern(
      QStringLiteral(R"((?<![^\s„“"'(])(?:[A-Za-z]:[\\/]|[\\/])[^\s“"']+)"));
  return pattern;
}

QString Joined(const QString& path) {
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, path);
  QString joined;
  qsizetype from = 0;
  for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < path.size();
       at = breaks.toNextBoundary()) {
    joined += path.mid(from, at - from) + kWordJoiner;
    from = at;
  }
  return joined + path.mid(from);
}

}  // namespace

QString PathsKeptWhole(const QString& text) {
  QString kept;
  qsizetype from = 0;
  for (auto it = PathPattern().globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch path = it.next();
    kept += text.mid(from, path.capturedStart() - from);
    kept += path.capturedLength() <= kLongestKeptWhole ? Joined(path.captured()) : path.captured();
    from = path.capturedEnd();
  }
  return kept + text.mid(from);
}

}  // namespace pictra
