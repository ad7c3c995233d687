#pragma once

#include "data/models/entities/quote_tool/quote_tool_enumerations.h"

#include <QWidget>

class QToolButton;
class VDPrimaryTextButton;

// The export control: "Download" makes a spreadsheet, its menu offers Excel and PDF. Both
// parts are off while the quote has no lines.
class ExportQuoteButton final : public QWidget {
    Q_OBJECT
public:
    explicit ExportQuoteButton(QWidget *parent = nullptr);

    // Exports the working quote as it is now, with the app's loading overlay.
    static void exportNow(QWidget *context, ExportQuoteType type);

private:
    void refresh();

    VDPrimaryTextButton *m_main = nullptr;
    QToolButton *m_more = nullptr;
};
