/*
 * Builds a card with a customer's contact details and lays it over the window of the widget it was
 * opened from. `buildOverlayWidget` settles whether editing is allowed, wires the callbacks,
 * creates the card as a child of that window and places it below the anchor. The card turns each
 * address or number into a row with a copy button and keeps the texts in shown order. It never
 * closes itself: the close button and a press outside both just call `onClose`, and whoever
 * supplied that has to remove the card. The default edit action uses an opener shared by all
 * cards, which has to be set beforehand through `setCustomerFormOpener`.
 */
#include "customer_analysis_shared_global_model.h"

#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "functions/status_colors.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/shared/widgets/analysis_card_label.h"
#include "widgets/base/vd_shadow_style.h"
#include "widgets/shared/card_ground.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kContactCardWidth = 360;
constexpr int kContactCardMaxHeight = 500;

// One opener for the whole program, created on first use and empty until it is set. The reference
// lets the setter replace it in place.
CustomerAnalysisSharedGlobalModel::CustomerFormOpener &customerFormOpener()
{
    static CustomerAnalysisSharedGlobalModel::CustomerFormOpener opener;
    return opener;
}

QLabel *contactCardLabel(const QString &text, const QColor &color, int pixelSize, int weight = 400, qreal spacing = 0)
{
    return AnalysisCardLabel::make(text, color, pixelSize, weight, spacing, AnalysisCardLabel::Selection::byMouse);
}

// What leads a copyable row: an icon of the app's set (a font glyph or an image), or a symbol.
struct ContactCardLeading {
    // Wins over the symbol when both are set; with neither, the row begins with its text.
    std::optional<AppIcon> icon;
    QString symbol;
    // Applies to the icon alone; a symbol is drawn at 16 pixels.
    int size = 18;
};

// A row with a copy button that shows while the pointer is over the row.
class ContactCardCopyRow final : public QWidget {
public:
    ContactCardCopyRow(const ContactCardLeading &leading, const QString &text, std::optional<QColor> shade,
                       QWidget *parent = nullptr)
        : QWidget(parent)
    {
        const AppColors &colors = styles().colors();
        if (shade) {
            CardGround::fill(this, *shade);
        }
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(6, 4, 6, 4);
        row->setSpacing(8);
        if (leading.icon) {
            auto *icon = PlainLabel::make(this);
            icon->setPixmap(leading.icon->pixmap(leading.size, colors.mutedTextColor, devicePixelRatioF()));
            icon->setFixedSize(leading.size, leading.size);
            row->addWidget(icon);
        } else if (!leading.symbol.isEmpty()) {
            row->addWidget(contactCardLabel(leading.symbol, colors.mutedTextColor, 16));
        }
        row->addWidget(contactCardLabel(text, colors.textColor, 15), 1);
        m_copy = new VDTertiaryTextButton(styles().icons().copy.glyph(), this);
        m_copy->setColor(colors.mutedTextColor);
        m_copy->setFixedSize(40, 30);
        // The text is captured by value, since the constructor's reference doesn't outlive the
        // call.
        m_copy->setOnPressed([text] { CustomerContactCardWidget::copy(text); });
        QSizePolicy keep = m_copy->sizePolicy();
        // The hidden button keeps its place; otherwise the text would be laid out anew each time
        // the pointer enters or leaves the row.
        keep.setRetainSizeWhenHidden(true);
        m_copy->setSizePolicy(keep);
        m_copy->hide();
        row->addWidget(m_copy);
    }
    // Also false while the card itself is hidden, because `isVisible` takes the parents into
    // account.
    [[nodiscard]] bool copyShown() const { return m_copy->isVisible(); }

protected:
    // Moving onto the button doesn't hide it: the button is a child, so the pointer hasn't left
    // the row.
    void enterEvent(QEnterEvent *) override { m_copy->show(); }
    void leaveEvent(QEvent *) override { m_copy->hide(); }

private:
    VDTertiaryTextButton *m_copy;
};

} // namespace

// Builds the title row and the scrolling list of sections, then starts watching the application's
// mouse presses. Sections without any text are left out, except that each account in `amsList`
// keeps its caption.
CustomerContactCardWidget::CustomerContactCardWidget(const CustomerContactDetailsModel &contact, bool canEdit,
                                                     std::function<void()> onEdit, std::function<void()> onClose,
                                                     QWidget *parent)
    : QFrame(parent), m_onClose(std::move(onClose))
{
    const AppColors &colors = styles().colors();
    setObjectName(QStringLiteral("customerContactCard"));
    CardGround::fill(this, colors.backgroundColor);
    VDShadowStyle{16, 4, 0.25}.apply(this);
    setFixedWidth(kContactCardWidth);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 14);
    auto *titleRow = new QHBoxLayout();
    titleRow->addWidget(contactCardLabel(Tr::constantContact(), colors.textColor, 24, 500, 0.75));
    titleRow->addStretch(1);
    // Needs both the permission and a handler; `m_hasEdit` records that the button is really
    // there.
    if (canEdit && onEdit) {
        m_hasEdit = true;
        auto *edit = new VDTertiaryTextButton(styles().icons().edit.glyph(), this);
        edit->setObjectName(QStringLiteral("editCustomer"));
        edit->setColor(colors.mutedTextColor);
        edit->setToolTip(Tr::constantEditCustomer());
        edit->setOnPressed(std::move(onEdit));
        titleRow->addWidget(edit);
    }
    auto *close = new VDTertiaryTextButton(styles().icons().close.glyph(), this);
    close->setColor(colors.textColor);
    close->setToolTip(PlainLabel::toolTip(Tr::buttonTooltipCloseWithEsc().section(QLatin1Char(' '), 0, 0)));
    close->setOnPressed([this] {
        if (m_onClose)
            m_onClose();
    });
    titleRow->addWidget(close);
    outer->addLayout(titleRow);

    auto *list = new QWidget();
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    const QColor shade = [&colors] {
        QColor c = colors.mutedTextColor;
        // 26 of 255 is about a tenth, so the shade stays a faint tint behind the text.
        c.setAlpha(26);
        return c;
    }();
    // Adds a caption and one row per text. `leading` may be shorter than `texts`: `value(i)` then
    // gives an empty entry and the row has no icon, as for the plain email sections. Every second
    // row is shaded, so of three texts just the middle one is, and a single text never.
    const auto section = [&](const QString &caption, const QStringList &texts,
                             const QList<ContactCardLeading> &leading) {
        auto *box = new QVBoxLayout();
        box->setSpacing(4);
        box->addWidget(contactCardLabel(caption, colors.mutedTextColor, 14));
        for (int i = 0; i < texts.size(); ++i) {
            box->addWidget(new ContactCardCopyRow(
                leading.value(i), texts.at(i), texts.size() > 1 && i % 2 == 1 ? std::optional(shade) : std::nullopt));
            // Filled in the order the rows are added, so `copyableTexts` matches the card from top
            // to bottom.
            m_copyable.append(texts.at(i));
        }
        column->addLayout(box);
    };
    // An address of nothing but spaces counts as missing.
    const QString primary = contact.email1.value_or(QString()).trimmed();
    if (!primary.isEmpty())
        section(Tr::constantPrimaryEmail(), {primary}, {});
    const QStringList secondary = secondaryEmails(contact.email2);
    if (!secondary.isEmpty())
        section(Tr::constantSecondaryEmail(), secondary, {});
    if (!contact.amsList.isEmpty()) {
        column->addWidget(contactCardLabel(CaptionWordOrder::join(QStringLiteral("AM"), Tr::constantUsers()),
                                           colors.mutedTextColor, 14));
        for (const CustomerAnalysisAMRemoteModel &manager : contact.amsList) {
            QStringList texts;
            QList<ContactCardLeading> icons;
            // Texts and icons grow together, so an absent value can't shift the icons: without a
            // mobile number, the WhatsApp text is second in both lists.
            const auto add = [&](const std::optional<QString> &value, const ContactCardLeading &icon) {
                const QString trimmed = value.value_or(QString()).trimmed();
                if (!trimmed.isEmpty()) {
                    texts.append(trimmed);
                    icons.append(icon);
                }
            };
            add(manager.email, {styles().icons().email, {}, 18});
            add(manager.mobile, {std::nullopt, QStringLiteral("\u260E"), 18});
            add(manager.whatsapp, {styles().icons().whatsapp, {}, 20});
            // The general word stands in only for an absent name; a name that is present but empty
            // is shown as it is.
            section(styles().icons().person.glyph() + QLatin1Char(' ') + manager.name.value_or(Tr::constantUser()),
                    texts, icons);
        }
    }
    column->addStretch(1);
    auto *scroll = BareScrollArea::make(nullptr, BareScrollArea::Trait::noSideways);
    // The list was created without a parent; from here on the scroll area owns it.
    scroll->setWidget(list);
    outer->addWidget(scroll);
    // Sized first so that the height below is that of the filled list. A list 250 high gets all of
    // it as a minimum; one 600 high gets 420 (500 less 80) and scrolls.
    list->adjustSize();
    scroll->setMinimumHeight(qMin(list->sizeHint().height(), kContactCardMaxHeight - 80));
    // Set on the application because presses outside the card go to other widgets and would never
    // reach it. Comes last, when the card is complete.
    qApp->installEventFilter(this);
}

CustomerContactCardWidget::~CustomerContactCardWidget()
{
    // The counterpart of the constructor's last step, done before the base classes are torn down.
    qApp->removeEventFilter(this);
}

// Commas and semicolons both separate, and blank pieces are dropped: "a, b;; c" gives a, b and c.
// No value gives an empty list.
QStringList CustomerContactCardWidget::secondaryEmails(const std::optional<QString> &email2)
{
    QStringList out;
    QString text = email2.value_or(QString());
    text.replace(QLatin1Char(','), QLatin1Char(';'));
    for (const QString &piece : text.split(QLatin1Char(';'))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            out.append(trimmed);
    }
    return out;
}

QStringList CustomerContactCardWidget::copyableTexts() const
{
    return m_copyable;
}

// Static, so that the rows can call it without knowing their card.
void CustomerContactCardWidget::copy(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->setText(text.trimmed());
    // Reads the clipboard back, so the success banner appears only if the text really arrived
    // there.
    if (clipboard->text() != text.trimmed())
        return;
    NotificationOptions options;
    options.body = Tr::messageBannerCopied();
    showNotification(NotificationModel(NotificationType::success, options));
}

// Sees every event in the application and acts on mouse presses alone. It passes the event on in
// each case, so a press outside asks for the card to be closed and still works on whatever it hit.
bool CustomerContactCardWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The same press is also delivered to window objects that are not widgets; the cast leaves
    // those out. The type check comes first because it makes the cast to a mouse event valid.
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<QWidget *>(watched)) {
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        // Global coordinates are needed as the press may belong to any widget. One on the card's
        // own buttons or rows lies inside the rectangle and doesn't count.
        if (!rect().contains(mapFromGlobal(global)) && m_onClose) {
            // Put off until the event has been handled, because the callback may delete the card
            // while its own filter is still running. If the card goes first, the timer goes with
            // it.
            QTimer::singleShot(0, this, [this] {
                if (m_onClose)
                    m_onClose();
            });
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Gives the card's place in the window's coordinates, 8 pixels below the anchor and at most 500
// high. An anchor at (700, 50) of 100 by 30 gives y = 88, and x = 700 when left edges are aligned
// or 700 + 100 - 360 = 440 when right edges are.
QRect CustomerAnalysisSharedGlobalModel::placement(const QRect &anchor, int windowWidth, int cardHeight, bool quoteTool,
                                                   bool rtl)
{
    // The two conditions cancel out: left edges are aligned in the quote tool from left to right
    // and elsewhere from right to left.
    const bool fromLeftEdge = quoteTool != rtl;
    // Elsewhere the card's right edge stays windowWidth - x - w from the window's right edge.
    const int left =
        fromLeftEdge ? anchor.left() : windowWidth - (windowWidth - anchor.left() - anchor.width()) - kContactCardWidth;
    return {left, anchor.top() + anchor.height() + 8, kContactCardWidth, qMin(cardHeight, kContactCardMaxHeight)};
}

void CustomerAnalysisSharedGlobalModel::setCustomerFormOpener(CustomerFormOpener opener)
{
    customerFormOpener() = std::move(opener);
}

// Gives null when the anchor is missing or not visible, and then none of the callbacks is kept.
// Otherwise the window owns the card, which is destroyed with it at the latest.
CustomerContactCardWidget *CustomerAnalysisSharedGlobalModel::buildOverlayWidget(
    std::function<void()> onClose, QWidget *anchor, const std::optional<QString> &customerId,
    const CustomerContactDetailsModel &contactDetails, std::function<void(const QString &)> onEditCustomer)
{
    if (!anchor || !anchor->isVisible() || !anchor->window())
        return nullptr;
    QWidget *window = anchor->window();
    // Held in a local for as long as the check below uses a pointer to its profile. Without a
    // record or a profile, the check gets null.
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    const bool canEdit =
        StatusColors::canEditQTCustomer(QString(), record && record->profile ? &*record->profile : nullptr);
    std::function<void()> onEdit;
    // The opener is looked up when the button is pressed, so it can be set or replaced while the
    // card is open; with none set, the press does nothing. The guarded pointer turns null if the
    // anchor is destroyed in the meantime.
    if (!onEditCustomer) // the customer form, for this customer alone: the working quote stays as it is
        onEditCustomer = [anchor = QPointer<QWidget>(anchor)](const QString &id) {
            if (const CustomerFormOpener &open = customerFormOpener())
                open(anchor, id);
        };
    // Without an id there is nothing to edit, so `onEdit` stays empty and the card shows no edit
    // button even where editing is allowed.
    if (customerId)
        onEdit = [onEditCustomer, id = *customerId] { onEditCustomer(id); };
    auto *card = new CustomerContactCardWidget(contactDetails, canEdit, std::move(onEdit), std::move(onClose), window);
    card->adjustSize();
    // The card is a child of the window, so the anchor's position has to be in the window's
    // coordinates too.
    const QRect anchorRect(anchor->mapTo(window, QPoint(0, 0)), anchor->size());
    const bool quoteTool = RootController::instance().sideBarEnum() == SideBarEnum::quoteTool;
    card->setGeometry(placement(anchorRect, window->width(), card->sizeHint().height(), quoteTool,
                                SettingsController::instance().isRtl()));
    // A child added to a window that is already visible stays hidden until it is shown, and
    // raising it puts it above its siblings.
    card->show();
    card->raise();
    return card;
}
