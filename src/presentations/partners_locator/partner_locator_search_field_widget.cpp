/*
 * Joins a text field, a list of suggested company names and the controller's search text. Typing
 * renews the suggestions at once and restarts a timer that publishes the normalised text when it
 * ends; picking a name or clearing the field stops the timer and publishes directly. m_pending is
 * the text waiting for the timer. m_lastPublished is the text last sent to or taken from the
 * controller, and followController() uses it to tell the field's own publications from changes
 * made elsewhere, so it must be set before each call of setSearchText().
 */
#include "partner_locator_search_field_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/partner_locator/partner_locator_controller.h"
#include "core/reactive.h"
#include "functions/string_advanced_contains.h"
#include "functions/text_folding.h"
#include "l10n/text_accessors.h"
#include "presentations/partners_locator/partners_locator_style.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

PartnerLocatorSearchFieldWidget::PartnerLocatorSearchFieldWidget(QWidget *actions, QWidget *parent) : QWidget(parent)
{
    const PartnersLocatorStyle &style = PartnersLocatorStyle::defaults();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_field = new textfields::VDTextField(1, this);
    m_field->setObjectName(QStringLiteral("partnerSearchField"));
    m_field->setHintText(Tr::textFieldHintTextSearch() + QLatin1Char(' ') + Tr::constantPartners());
    m_field->setShowClearButton(true);
    m_field->setFixedSize(style.searchWidth, style.searchHeight);
    m_field->setToolTip(
        PlainLabel::toolTip(styles().shortcuts().generateShortcut(QStringLiteral("k"), false, true, false)));
    if (actions)
        m_field->setSuffix(actions);
    row->addWidget(m_field);
    PartnerLocatorController &controller = PartnerLocatorController::instance();
    // A search already running is shown when the field is created. The signals are connected
    // further down, so filling in this text doesn't count as typing.
    m_lastPublished = controller.searchText();
    m_field->setText(m_lastPublished);

    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &PartnerLocatorSearchFieldWidget::publish);
    connect(m_field, &textfields::VDTextField::changed, this, &PartnerLocatorSearchFieldWidget::onTyped);
    connect(m_field, &textfields::VDTextField::cleared, this, [this] {
        // Text typed just before the clear would otherwise still be published when the timer ends.
        m_debounce.stop();
        m_pending.clear();
        m_lastPublished.clear();
        PartnerLocatorController::instance().setSearchText(QString());
        showSuggestions();
    });
    // If focus goes while the pointer is over the list, the list stays, so that a click on a row
    // still finds it there.
    connect(m_field, &textfields::VDTextField::inputFocusChanged, this, [this](bool focused) {
        if (focused)
            showSuggestions();
        else if (!m_list || !m_list->underMouse())
            hideSuggestions();
    });
    // Key presses arrive at the inner line edit, not at this widget, so they are caught there.
    if (QLineEdit *line = m_field->lineEdit())
        line->installEventFilter(this);
    Reactive::watch<QString>(
        this, [] { return PartnerLocatorController::instance().searchText(); },
        [this](const QString &published) { followController(published); }, false);
}

// The list is a child of the window and would outlive this field. If the window has already
// deleted it, the QPointer is null and the delete does nothing.
PartnerLocatorSearchFieldWidget::~PartnerLocatorSearchFieldWidget()
{
    delete m_list.data();
}

QListWidget *PartnerLocatorSearchFieldWidget::suggestionList() const
{
    return m_list;
}

QString PartnerLocatorSearchFieldWidget::normalised(const QString &text)
{
    return TextFolding::removeAccents(text.trimmed());
}

QStringList PartnerLocatorSearchFieldWidget::matchingSuggestions(const QStringList &names, const QString &query)
{
    QStringList shown;
    for (const QString &name : names) {
        if (StringAdvancedContains::containsQuery(name, query.trimmed()))
            shown.append(name);
    }
    return shown;
}

void PartnerLocatorSearchFieldWidget::setSuggestions(const QStringList &names)
{
    m_names = names;
    // New names renew a list that is showing but don't open one that is hidden.
    if (m_list && m_list->isVisible())
        showSuggestions();
}

// Ending the hold doesn't bring the list back; the next typing or focus does.
void PartnerLocatorSearchFieldWidget::setSuggestionsHeldBack(bool heldBack)
{
    m_heldBack = heldBack;
    if (heldBack)
        hideSuggestions();
}

void PartnerLocatorSearchFieldWidget::focusField()
{
    m_field->focusInput();
}

// Each change restarts the timer: changes at 0, 200 and 400 ms lead to one publication, at 700 ms.
void PartnerLocatorSearchFieldWidget::onTyped(const QString &text)
{
    m_pending = normalised(text);
    m_debounce.start();
    showSuggestions();
}

void PartnerLocatorSearchFieldWidget::publish()
{
    m_lastPublished = m_pending;
    PartnerLocatorController::instance().setSearchText(m_pending);
}

void PartnerLocatorSearchFieldWidget::followController(const QString &published)
{
    // Our own publication: the text being typed stays as it is.
    if (published == m_lastPublished)
        return;
    // Typed text still waiting is dropped, or the timer would publish it over the controller's
    // newer value.
    m_debounce.stop();
    m_lastPublished = published;
    m_pending = published;
    m_field->setText(published);
    if (QLineEdit *line = m_field->lineEdit())
        line->setCursorPosition(int(published.size()));
}

void PartnerLocatorSearchFieldWidget::showSuggestions()
{
    // Being held back counts as having no matches, so both cases end in hiding the list.
    const QStringList rows = m_heldBack ? QStringList() : matchingSuggestions(m_names, normalised(m_field->text()));
    if (rows.isEmpty()) {
        hideSuggestions();
        return;
    }
    // As a child of the window the list can reach beyond this widget's own small area.
    QWidget *host = window();
    if (!m_list) {
        m_list = new QListWidget(host);
        m_list->setObjectName(QStringLiteral("partnerSuggestions"));
        m_list->setFocusPolicy(Qt::NoFocus);
        m_list->setFixedWidth(PartnersLocatorStyle::defaults().searchWidth);
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { select(item->text()); });
    }
    m_list->clear();
    m_list->addItems(rows);
    m_list->setCurrentRow(0);
    const int rowHeight = qMax(1, m_list->sizeHintForRow(0));
    const PartnersLocatorStyle &style = PartnersLocatorStyle::defaults();
    const int maxHeight = qMin(style.suggestionsMaxHeight, host->height() - style.suggestionsWindowRoom);
    const int frame = style.suggestionsFrame;
    // Fits the rows, up to the maximum, but never less than one row. With rows of 20, a frame of 2
    // and a maximum of 200, 3 rows give 62 and 15 rows are cut from 302 to 200, the rest being
    // scrolled. In a very low window with a maximum of 10 it is still 22.
    m_list->setFixedHeight(qMax(rowHeight + frame, qMin(maxHeight, rowHeight * int(rows.size()) + frame)));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Under a right-to-left layout the right edges of list and field line up, otherwise the left
    // ones.
    const QPoint corner = m_field->mapTo(host, rtl ? QPoint(m_field->width() - m_list->width(), m_field->height() + 8)
                                                   : QPoint(0, m_field->height() + 8));
    m_list->move(corner);
    m_list->show();
    m_list->raise();
}

void PartnerLocatorSearchFieldWidget::hideSuggestions()
{
    if (m_list)
        m_list->hide();
}

// Publishes the name as it stands, without normalising it. Both texts are set before the
// controller is told, so followController() takes the change for the field's own.
void PartnerLocatorSearchFieldWidget::select(const QString &name)
{
    m_debounce.stop();
    m_pending = name;
    m_lastPublished = name;
    PartnerLocatorController::instance().setSearchText(name);
    m_field->setText(name);
    hideSuggestions();
}

// Returning true keeps a key from the line edit. Up and Down are taken only while the list shows,
// and the choice stops at either end instead of wrapping round.
bool PartnerLocatorSearchFieldWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool listShown = m_list && m_list->isVisible() && m_list->count() > 0;
        switch (key->key()) {
        case Qt::Key_Escape:
            hideSuggestions();
            m_field->clearInputFocus();
            return true;
        case Qt::Key_Down:
            if (listShown)
                m_list->setCurrentRow(qMin(m_list->currentRow() + 1, m_list->count() - 1));
            return listShown;
        case Qt::Key_Up:
            if (listShown)
                m_list->setCurrentRow(qMax(m_list->currentRow() - 1, 0));
            return listShown;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The first row is preselected, so Enter straight after typing takes the first
            // suggestion. With no list, Enter just leaves the field, and the timer still publishes
            // the typed text.
            if (listShown && m_list->currentItem())
                select(m_list->currentItem()->text());
            hideSuggestions();
            m_field->clearInputFocus();
            return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
