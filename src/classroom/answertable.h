#pragma once

#include "classlist.h"
#include "resultsreader.h"

#include <QList>
#include <QStringList>

// Every answer of the merged results as a table, one row an answer, with a
// heading row: class, child, computer, date and time, language, level or
// round, word, right, seconds, hint heard, given up. Children are named as
// the class list names them; oldest answers first.
QList<QStringList> answerTable(const MergedResults &results, const ClassList &list);
