/*
 * Builds the quote's download control: a main button that exports to Excel, and an arrow button
 * whose menu offers Excel and PDF. Each of these ends in exportNow, which checks the working quote
 * held by the QuoteToolController singleton and starts the export as a detached task. A reactive
 * watch on the number of quote lines runs refresh, which switches both buttons and the tooltip
 * together.
 */
#include "export_quote_button.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool/quote_tool_export.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "presentations/quotes/quote_tool_style.h"
#include "widgets/shared/shortcut_caption.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

ExportQuoteButton::ExportQuoteButton(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(QuoteToolStyle::defaults().exportGap);
    m_main = new VDPrimaryTextButton(Tr::buttonDownload(), this);
    m_main->setIconGlyph(styles().icons().download.glyph());
    m_main->setOnPressed([this] { exportNow(this, ExportQuoteType::excel); });
    row->addWidget(m_main);
    m_more = new QToolButton(this);
    m_more->setIcon(styles().icons().chevronDown.icon(18, styles().colors().textColor));
    m_more->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_more);
    const AppShortcuts &shortcuts = styles().shortcuts();
    QAction *excel =
        menu->addAction(styles().icons().excel.icon(20, styles().colors().textColor), QStringLiteral("Excel"));
    QAction *pdf = menu->addAction(styles().icons().pdf.icon(20, styles().colors().textColor), QStringLiteral("PDF"));
    // The tab puts the key text in the menu's shortcut column. It is display only: no shortcut is
    // set on the action, so these entries do not react to the keys themselves.
    excel->setText(QStringLiteral("Excel\t") + shortcuts.generateShortcut(QStringLiteral("e"), true, true));
    pdf->setText(QStringLiteral("PDF\t") + shortcuts.generateShortcut(QStringLiteral("p"), true, true));
    connect(excel, &QAction::triggered, this, [this] { exportNow(this, ExportQuoteType::excel); });
    connect(pdf, &QAction::triggered, this, [this] { exportNow(this, ExportQuoteType::pdf); });
    m_more->setMenu(menu);
    row->addWidget(m_more);
    Reactive::watch<qsizetype>(
        this, [] { return QuoteToolController::instance().products().size(); },
        [this](const qsizetype &) { refresh(); });
}

void ExportQuoteButton::refresh()
{
    const bool hasLines = !QuoteToolController::instance().products().isEmpty();
    m_main->setEnabled(hasLines);
    m_more->setEnabled(hasLines);
    // Set on the outer widget, which refresh never disables, so the hint can explain why the two
    // buttons are off.
    setToolTip(PlainLabel::toolTip(hasLines
                                       ? ShortcutCaption::of(Tr::constantDownloadExcel(), QStringLiteral("e"), true)
                                       : Tr::constantAddProductsToDownloadAQuote()));
}

void ExportQuoteButton::exportNow(QWidget *context, ExportQuoteType type)
{
    if (!context || !context->isVisible())
        return;
    QuoteToolController &quote = QuoteToolController::instance();
    if (quote.products().isEmpty())
        return;
    // The export can outlive the widget, so the callback holds a guarded pointer: it answers false
    // once the widget is hidden or destroyed.
    QPointer<QWidget> shown(context);
    const QuoteToolExport::StillShown stillShown = [shown] { return shown && shown->isVisible(); };
    // exportQuoteData() is called here, at the press, before the task is launched.
    launchDetached(QuoteToolExport::exportQuote(QuoteToolExport::appBusy(), quote.exportQuoteData(), type, stillShown),
                   QStringLiteral("export_quote_button"), QStringLiteral("export"));
}
