#pragma once

#include "classlist.h"
#include "resultsreader.h"

#include <QList>
#include <QStringList>
#include <functional>

// Every answer of the merged results as a table, one row an answer, after a
// heading row: class, child, computer, date and time, language, level or
// round, word, right, seconds, hint heard, given up. Children are named as
// the class list names them; oldest answers first. Handed to `row` one at
// a time: a school year's table is large.
void answerTable(const MergedResults &results, const ClassList &list,
                 const std::function<void(const QStringList &)> &row);
