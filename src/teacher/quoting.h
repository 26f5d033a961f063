#pragma once

#include <QString>

// German quotation marks around a word or path in a message. A very long
// text is shortened in its middle, so that a word without blanks cannot run
// out of its message box.
namespace quoting {

QString quoted(const QString &text);

} // namespace quoting
