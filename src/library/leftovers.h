#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>

// The hidden temporary copies the program writes beside what it makes: a
// ".Pics-…" folder while it copies the library for a user, a
// ".tintenfunkel-…" file while the teacher area saves a picture. A start or
// a save that was killed midway leaves them behind; one older than an hour
// is nobody's any more.
namespace leftovers {

// Each name goes on with six random letters or digits.
inline const QString libraryCopyPrefix = QStringLiteral(".Pics-");
inline const QString savePrefix = QStringLiteral(".tintenfunkel-");
constexpr std::chrono::hours staleAfter{1};

// A fresh name for a save's temporary file: savePrefix and six random
// letters or digits.
QString newSaveName();

// Removes the stale ones directly in `folder`: ".Pics-…" folders and
// ".tintenfunkel-…" files last changed more than staleAfter before `now`.
// Nothing else is touched, links are never followed, and what cannot be
// removed stays. How many were removed.
int removeStale(const QString &folder, const QDateTime &now);

} // namespace leftovers
