#pragma once

// The archive window's controls in Qt layouts, named for a screen reader and
// in the keyboard's order. Three columns: the subjects and the table keep
// their width, the trend takes what a larger window gives; the lists, the
// table and the trend take its height.

#include "ui/common/control_plan.h"

class QTableView;

void layOutArchiveWindow(QWidget *window, const Controls &controls, QWidget *trend);
// The assessments' columns share the table's width, with room for a scroll
// bar; once the table has its model.
void setTableColumns(QTableView *table);
