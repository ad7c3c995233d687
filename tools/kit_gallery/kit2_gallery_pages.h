#pragma once

#include <QString>

class QApplication;

// The kit's second-half pages: `page` is one of "components", "selector", "phone", "date",
// "time"; with `output` the page is rendered to that picture and the program ends.
int runKit2Gallery(QApplication &app, const QString &page, const QString &output);
