/*
 * Shows the current label choice and rebuilds itself from the controllers whenever the sub-tab,
 * the CRM record or the access level changes. A choice is written to CRMController only; the watch
 * then brings it back through rebuild(), so the widget keeps no chosen label of its own. The
 * button depends on the labels given to the constructor, while the menu lists those of the stored
 * record. Menu actions run from a zero timer, after the tap has been handled, and the ones that
 * open a dialog are tied to the window instead of to this widget.
 */
#include "crm_label_selector_widget.h"

#include "controllers/app_busy_guard.h"
#include "core/request_failure.h"
#include "presentations/menu/crm/crm_fresh_body.h"
#include "functions/failure_notification.h"
#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/app_exception.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/labels/crm_labels_manager_dialog.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/vd_backdrop_dialog.h"
#include "widgets/shared/close_glyph_button.h"
#include "presentations/menu/crm/crm_global_functions.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {

// A colour needs all four channels. With one of them missing the label counts as having no colour,
// instead of being shown with a channel made up as zero.
std::optional<QColor> crmSelectorColor(const CRMLabelLocalModel &label)
{
    if (!label.red || !label.green || !label.blue || !label.alpha)
        return std::nullopt;
    return QColor::fromRgbF(float(*label.red), float(*label.green), float(*label.blue), float(*label.alpha));
}

// Rich text for a coloured dot, empty without a colour. The name is written alpha first: channels
// 1, 0.5, 0 and 1 give #ffff8000.
QString crmSelectorDot(const std::optional<QColor> &color)
{
    if (!color)
        return QString();
    return QStringLiteral("<span style=\"color:%1\">\u25CF</span>").arg(color->name(QColor::HexArgb));
}

// A caption over a kind of labels in the menu.
VDDropDownCustomWidgetEntity labelsCaption(const QString &text)
{
    // The text is captured by value because the menu calls this builder later, when the caller's
    // string may be gone; the parent is whatever the menu passes then.
    return VDDropDownCustomWidgetEntity([text](QWidget *parent) -> QWidget * {
        auto *label = PlainLabel::make(text, parent);
        label->setFont(AppTextStyle{styles().colors().mutedTextColor, 600, AppTypeScale::caption}.font());
        label->setContentsMargins(AppSpacing::groupGap, AppSpacing::itemGap, AppSpacing::groupGap, AppSpacing::textGap);
        return label;
    });
}

} // namespace

CrmLabelSelectorWidget::CrmLabelSelectorWidget(QList<CRMLabelLocalModel> labels, QWidget *parent)
    : QWidget(parent), m_labels(std::move(labels))
{
    setObjectName(QStringLiteral("CrmLabelSelectorWidget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_menu = new VDDropDownController(this);
    CRMController &crm = CRMController::instance();
    // All three sources lead to the same full rebuild, so nothing has to be updated piece by
    // piece. The first rebuild() below is called directly, since the watch reports changes and not
    // the state at the start.
    auto *watch = new CoalescedChangeWatch(this, [this] { rebuild(); });
    watch->watch(crm.bindableSubTab());
    watch->watch(crm.bindableCrmLocalModel());
    watch->watch(AuthController::instance().bindableAccessLevel());
    rebuild();
}

CrmLabelSelectorWidget::~CrmLabelSelectorWidget()
{
    m_menu->dispose();
}

// A global label needs an administrator, a personal one does not: for a user who is no
// administrator, global gives false and personal gives true.
bool CrmLabelSelectorWidget::mayDelete(const CRMLabelLocalModel &label, bool isAdmin)
{
    return isAdmin || !label.isGlobal;
}

// Needs no instance, so it can still run after the widget that offered the label is gone. A label
// without a title becomes a sub-tab with an empty title, which no label without a title matches
// later, as an absent title never equals a string.
void CrmLabelSelectorWidget::chooseLabel(const CRMLabelLocalModel &label)
{
    const QString title = label.title.value_or(QString());
    CRMController::instance().setSubTab({title, title, true});
}

void CrmLabelSelectorWidget::rebuild()
{
    // The menu is shown against the current button, so it is closed before that button is
    // replaced.
    m_menu->hide();
    auto *row = crmFreshBody<QHBoxLayout>(m_body, this, AppSpacing::textGap);
    layout()->addWidget(m_body);

    CRMController &crm = CRMController::instance();
    const CRMSubTabLabelEntity subTab = crm.subTab();
    bool chosen = false;
    // Both conditions are needed: a sub-tab that is not a label may carry the same title as one. A
    // chosen label that is not in m_labels leaves the plain chooser button, without the clear
    // button.
    for (const CRMLabelLocalModel &label : m_labels)
        chosen = chosen || (subTab.isLabel && label.title == subTab.title);

    VDTextButton *button = nullptr;
    if (chosen) {
        auto *primary = new VDPrimaryTextButton(subTab.title, nullptr);
        button = primary;
    } else {
        button = new VDSecondaryTextButton(Tr::crmLabelsChooser(), nullptr);
    }
    button->setObjectName(QStringLiteral("crmLabelSelector"));
    button->setIconGlyph(styles().icons().arrowDown.glyph());
    auto *menu = new VDDropdownWidget(button, m_body);
    menu->setController(m_menu);
    menu->setEntries(menuEntries(subTab));
    VDDropDownController *controller = m_menu;
    button->setOnPressed([controller, button] { controller->show(button); });
    row->addWidget(menu);
    if (chosen) {
        auto *clear = new VDPrimaryTextButton(QString(), m_body);
        clear->setObjectName(QStringLiteral("crmLabelSelectorClear"));
        clear->setStyle(VDPrimaryTextButtonStyle::danger());
        clear->setIconGlyph(styles().icons().close.glyph());
        clear->setTooltipText(Tr::buttonClear());
        // Clearing only sets the default sub-tab; the watch on it then rebuilds this row without
        // the clear button.
        clear->setOnPressed([] { CRMController::instance().setSubTab(CRMController::getDefaultSubTabLabel()); });
        row->addWidget(clear);
    }
}

// The menu: Manage Labels, then the stored global and personal labels, under captions when both
// kinds are there.
VDDropDownEntries CrmLabelSelectorWidget::menuEntries(const CRMSubTabLabelEntity &subTab)
{
    const AppColors &colors = styles().colors();
    const std::optional<CRMLocalModel> record = CRMController::instance().crmLocalModel();
    const QList<CRMLabelLocalModel> stored = record ? record->labels : QList<CRMLabelLocalModel>();
    const bool admin = AuthController::instance().accessLevel().isAdmin;
    VDDropDownEntries entries;
    QPointer<CrmLabelSelectorWidget> self(this);
    QList<CRMLabelLocalModel> globals;
    QList<CRMLabelLocalModel> personal;
    // Splits the labels while keeping the record's order within each kind. Two global and three
    // personal labels give nine entries: manage, a caption, two labels, a separator, a caption and
    // three labels. Three personal labels alone give four, with no caption or separator.
    for (const CRMLabelLocalModel &label : stored)
        (label.isGlobal ? globals : personal).append(label);
    VDDropDownTileDataEntity manage;
    manage.title = Tr::constantManageLabels();
    manage.foregroundColor = colors.accentColor;
    manage.onTap = [self](const QVariant &) {
        if (!self)
            return;
        // The window is taken now and serves as the timer's context: the dialog opens even if this
        // widget is gone by then, and the call is dropped if the window itself is destroyed first.
        QWidget *window = self->window();
        QTimer::singleShot(0, window, [window] { openManager(window); });
    };
    entries.append(manage);
    if (!globals.isEmpty()) {
        entries.append(labelsCaption(Tr::constantGlobal()));
        for (const CRMLabelLocalModel &label : globals)
            entries.append(labelEntry(label, subTab, admin));
    }
    if (!globals.isEmpty() && !personal.isEmpty())
        entries.append(VDDropDownSeparatorEntity());
    if (!personal.isEmpty()) {
        if (!globals.isEmpty())
            entries.append(labelsCaption(Tr::constantPersonal()));
        for (const CRMLabelLocalModel &label : personal)
            entries.append(labelEntry(label, subTab, admin));
    }
    return entries;
}

// A label's entry: its colour, a tick when it is the sub-tab, and its delete button where the
// user may delete it.
VDDropDownTileDataEntity CrmLabelSelectorWidget::labelEntry(const CRMLabelLocalModel &label,
                                                            const CRMSubTabLabelEntity &subTab, bool admin)
{
    QPointer<CrmLabelSelectorWidget> self(this);
    VDDropDownTileDataEntity entry;
    const bool ticked = subTab.isLabel && label.title == subTab.title;
    // Three hard spaces stand in for the tick so that the dots stay roughly in line. The title is
    // escaped because the entry is rich text: a label named "A<B" would otherwise be read as
    // markup.
    entry.richTitle = (ticked ? QStringLiteral("\u2713 ") : QStringLiteral("&nbsp;&nbsp;&nbsp;"))
                      + crmSelectorDot(crmSelectorColor(label)) + QStringLiteral("&nbsp;")
                      + label.title.value_or(QString()).toHtmlEscaped();
    entry.value = label.id.value_or(QString());
    entry.onTap = [label](const QVariant &) {
        // The application is the context because choosing a label leads to a rebuild of this
        // widget; a timer tied to the widget or its menu could be dropped before the choice is
        // made.
        QTimer::singleShot(0, QCoreApplication::instance(), [label] { chooseLabel(label); });
    };
    if (mayDelete(label, admin)) {
        entry.suffix.append([self, label](QWidget *parent) -> QWidget * {
            auto remove = [self, label] {
                if (!self)
                    return;
                // The menu closes before the confirmation opens, so that the two are not on screen
                // together. The window is then the dialog's parent and the timer's context, and
                // the label travels as a copy because the entry may be gone by then.
                self->m_menu->hide();
                QWidget *context = self->window();
                QTimer::singleShot(0, context, [context, label] {
                    launchDetached(deleteLabel(context, label), QStringLiteral("CRM"), QStringLiteral("delete label"));
                });
            };
            VDTertiaryTextButton *bin = CloseGlyphButton::withGlyph(
                parent, styles().icons().deleteIcon, AppTypeScale::control, Tr::constantDelete(), std::move(remove),
                &AppColors::errorColor, QStringLiteral("crmLabelDelete"));
            // A click on the bin leaves the keyboard focus where it was while the menu is open.
            bin->setFocusPolicy(Qt::NoFocus);
            return bin;
        });
    }
    return entry;
}

void CrmLabelSelectorWidget::openManager(QWidget *window)
{
    auto *dialog = new CrmLabelsManagerDialog(window);
    VDBackdropDialog::host(dialog, window);
}

// The label is taken by value so that it lives in the coroutine's frame: the list it came from may
// be rebuilt while the confirmation or the request is waited for.
QCoro::Task<void> CrmLabelSelectorWidget::deleteLabel(QWidget *context, CRMLabelLocalModel label)
{
    // Without an id there is nothing to name to the server, so the user is told at once and not
    // asked to confirm.
    if (!label.id || label.id->isEmpty()) {
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::constantFailedToDeleteTheLabel()}));
        co_return;
    }
    const QString title = label.title.value_or(QStringLiteral("\u2013"));
    const QString message = Tr::constantAreYouSureYouWantToDeleteTheLabel() + QStringLiteral("?<br><table><tr><td>")
                            + Tr::constantName().toHtmlEscaped() + QStringLiteral(": </td><td>") + title.toHtmlEscaped()
                            + QStringLiteral("</td></tr><tr><td>") + Tr::constantColor().toHtmlEscaped()
                            + QStringLiteral(": </td><td>") + crmSelectorDot(crmSelectorColor(label))
                            + QStringLiteral("</td></tr></table>");
    const bool confirmed = co_await CRMGlobalFunctions::confirmedDelete(
        context, Tr::constantDeleteLabel() + QLatin1Char('?'), message, Tr::constantDelete());
    if (!confirmed)
        co_return;
    // Holding the label by reference is enough here, since this frame stays alive until the
    // awaited request has ended. The id was checked above, so it can be dereferenced.
    const auto request = [&label] { return CRMGlobalFunctions::deleteLabel(*label.id, label.title); };
    AppBusyGuard busy;
    const std::exception_ptr error = co_await RequestFailure::of(request);
    // The guard is released before either notification, so the busy state covers the request
    // alone.
    busy.release();
    if (!error) {
        showNotification(
            NotificationModel(NotificationType::success, {.body = Tr::constantLabelDeletedSuccessfully()}));
        co_return;
    }
    showFailureNotification(error, QStringLiteral("CRM"), QStringLiteral("delete label"));
}
