/*
 * Ties a field, its text controller and its suggestion list together and builds the widgets shown
 * in that list. attachList carries the main flow: opening records the field's text, an edit made
 * while the list is open is compared with that record, and a close without a choice may call the
 * host's restore when the text differs from it. The other functions make the field, the rows and
 * panels for the host's rows callback, and the text of a chosen name.
 */
#include "presentations/menu/quote_tool/widgets/suggestion_selector_core.h"

#include "constants/app_colors.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "functions/build_highlighted_text.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/vd_shimmer_box.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {
constexpr int kSelectorPlaceholderRows = 5;

// Swallows the paste key press and sets the text through the controller instead. Being the edit's
// child, it dies with the edit and needs no other owner. A paste that comes without that key press
// is not seen here.
class PasteReplacesText final : public QObject {
public:
    PasteReplacesText(QLineEdit *edit, VDTextController *controller) : QObject(edit), m_controller(controller)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return QObject::eventFilter(watched, event);
        const QString pasted = QApplication::clipboard()->text();
        if (!pasted.isEmpty() && m_controller)
            m_controller->setText(pasted);
        // Consumed even when nothing was set, so the edit does not add its own paste: with "Acme"
        // in the field and "Bolt" on the clipboard the result is "Bolt", not "AcmeBolt".
        return true;
    }

private:
    QPointer<VDTextController> m_controller;
};
} // namespace

// The column becomes the host's layout, so the host must not have one yet. The field is only made
// the host's child here; placing it in the column is left to the caller.
textfields::VDTextField *SuggestionSelectorCore::makeField(QWidget *host, VDTextController *controller,
                                                           const QString &hint, std::optional<int> spacing)
{
    auto *column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    if (spacing)
        column->setSpacing(*spacing);
    auto *field = new textfields::VDTextField(1, host);
    field->setController(controller);
    field->setHintText(hint);
    return field;
}

QuoteToolSuggestionList *SuggestionSelectorCore::attachList(QWidget *host, textfields::VDTextField *field,
                                                            VDTextController *controller, Wiring wiring)
{
    auto *list = new QuoteToolSuggestionList(field, wiring.options, host);
    list->setAlignEnd(wiring.alignEnd);
    list->setRowsBuilder(std::move(wiring.rows));
    // The text at opening lives as long as the callbacks that read it.
    auto atOpening = std::make_shared<QString>();
    // The text is recorded before the host's opened callback runs, so a text that callback sets
    // already counts as a change.
    list->setOnOpened([field, atOpening, opened = std::move(wiring.opened)] {
        *atOpening = field->text();
        if (opened)
            opened();
    });
    list->setOnChoose(std::move(wiring.choose));
    QPointer<QWidget> guard(host);
    list->setOnClosed([field, atOpening, guard, closing = std::move(wiring.closing),
                       mayRestore = std::move(wiring.mayRestore), restore = std::move(wiring.restore)](bool chosen) {
        if (closing)
            closing();
        // mayRestore is asked only when nothing was chosen. The comparison is exact, while the one
        // for edited trims both sides: going from "Acme" to "Acme " edited hears changed = false,
        // yet closing still leads to restore.
        if (chosen || (mayRestore && !mayRestore()) || field->text() == *atOpening || !restore || !guard)
            return;
        // Waiting for the event loop lets the list finish closing before restore may change the
        // text; the timer is dropped if the host dies first.
        QTimer::singleShot(0, guard, [guard, restore] {
            if (guard)
                restore();
        });
    });
    // Texts set while the list is closed, by showChosenName for instance, are not passed on as
    // edits.
    QObject::connect(controller, &VDTextController::textChanged, host,
                     [list, atOpening, edited = std::move(wiring.edited)](const QString &text) {
                         if (list->isOpen() && edited)
                             edited(text, text.trimmed() != atOpening->trimmed());
                     });
    return list;
}

QList<QWidget *> SuggestionSelectorCore::placeholderRows()
{
    QList<QWidget *> rows;
    for (int i = 0; i < kSelectorPlaceholderRows; ++i) {
        auto *bar = new VDShimmerBox(AppSpacing::itemGap);
        bar->setFixedHeight(AppSpacing::barHeight);
        rows.append(bar);
    }
    return rows;
}

// The panel is not a QuoteToolSuggestionRow, so the list cannot choose it and the button is the
// way to retry. It has no parent until the caller places it.
QWidget *SuggestionSelectorCore::failurePanel(int imageSize, const QString &message, const QString &retryName,
                                              QObject *guard, std::function<void()> onRetry)
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    NoResultFoundWidget::Options options;
    options.imageSize = imageSize;
    options.textSize = AppTypeScale::control;
    options.message = message;
    column->addWidget(new NoResultFoundWidget(options, panel));
    auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), panel);
    retry->setObjectName(retryName);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    retry->setOnPressed([owner = QPointer<QObject>(guard), onRetry = std::move(onRetry)] {
        if (owner && onRetry)
            onRetry();
    });
    return panel;
}

QVBoxLayout *SuggestionSelectorCore::rowColumn(QuoteToolSuggestionRow *row)
{
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(AppSpacing::controlPadding, AppSpacing::itemGap, AppSpacing::controlPadding,
                               AppSpacing::itemGap);
    column->setSpacing(AppSpacing::textGap);
    return column;
}

// Three widgets with stretched = 1 get the factors 0, 1, 0; an index matching none, such as -1,
// gives 0 to all and the layout shares the room out itself.
void SuggestionSelectorCore::addLine(QVBoxLayout *column, const QList<QWidget *> &widgets, qsizetype stretched)
{
    auto *line = new QHBoxLayout;
    for (qsizetype i = 0; i < widgets.size(); ++i)
        line->addWidget(widgets.at(i), i == stretched ? 1 : 0);
    column->addLayout(line);
}

QLabel *SuggestionSelectorCore::textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(color)));
    return label;
}

// The string is read as markup, so an angle bracket or ampersand in plain text must be escaped
// before it comes here.
QLabel *SuggestionSelectorCore::markupLabel(const QString &html, const QFont &font, const QColor &color,
                                            QWidget *parent)
{
    auto *label = PlainLabel::make(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(color)));
    return label;
}

QLabel *SuggestionSelectorCore::highlightedLabel(const QString &text, const QString &query, const QFont &font,
                                                 const QColor &color, QWidget *parent)
{
    return markupLabel(highlightedTextHtml(buildHighlightedText(text, query)), font, color, parent);
}

VDCountryFlagViewerWidget *SuggestionSelectorCore::flag(const QString &iso2, const QString &country,
                                                        const VDFlagSize &size, QWidget *parent)
{
    VDCountryFlagViewerParams params;
    params.countryIso2 = iso2;
    params.country = country;
    params.size = size;
    return new VDCountryFlagViewerWidget(params, parent);
}

// The field must be alive: its tooltip is set even when the controller is gone or already holds
// the name.
void SuggestionSelectorCore::showChosenName(VDTextController *controller, textfields::VDTextField *field,
                                            const QString &name)
{
    if (controller && controller->text() != name)
        controller->setText(name);
    field->setToolTip(PlainLabel::toolTip(name));
}

void SuggestionSelectorCore::pasteReplacesText(textfields::VDTextField *field, VDTextController *controller)
{
    new PasteReplacesText(field->lineEdit(), controller);
}
