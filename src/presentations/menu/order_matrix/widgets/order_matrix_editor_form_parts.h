#pragma once

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QLabel>
#include <QProperty>
#include <QToolButton>

#include <functional>

class QHBoxLayout;
class VDPrimaryTextButton;
class VDTextController;
namespace textfields {
class VDTextField;
}

// Small pieces both order-matrix editor forms are built from.
namespace OrderMatrixEditorFormParts {

// A field's caption over it: 13, regular, the text colour at 55 %.
[[nodiscard]] inline QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(VDKitPalette::font(AppTypeScale::note, 400));
    label->setStyleSheet(
        QStringLiteral("color: %1;").arg(AppColors::toCss(AppColors::withOpacity(styles().colors().textColor, 0.55))));
    return label;
}

// A flat icon button in the muted colour.
[[nodiscard]] inline QToolButton *iconButton(const AppIcon &icon, int size, const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(icon.icon(size, styles().colors().mutedTextColor));
    button->setIconSize(QSize(size, size));
    button->setToolTip(PlainLabel::toolTip(tooltip));
    return button;
}

inline void showError(const QString &body)
{
    showNotification(NotificationModel(NotificationType::error, {.body = body}));
}

// The editor's busy flag, set for as long as the guard lives unless released.
class BusyGuard final {
public:
    explicit BusyGuard(QProperty<bool> *flag) : m_flag(flag) { *m_flag = true; }
    ~BusyGuard()
    {
        if (m_flag)
            *m_flag = false;
    }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;
    void release() { m_flag = nullptr; }

private:
    QProperty<bool> *m_flag;
};

// The title bar's row (60 high, 22 in from either side) with the form's title first.
[[nodiscard]] QHBoxLayout *titleBarRow(QWidget *bar, const QString &title, QLabel **titleLabel);
// The document number's field of the title bar: 230 wide, refusing an empty number.
[[nodiscard]] textfields::VDTextField *numberField(VDTextController *controller, const QString &label,
                                                   std::function<QString()> emptyMessage, QWidget *bar);
// The chosen date under its small caption, 10 after the number field.
void addDateColumn(QHBoxLayout *row, const QString &caption, QWidget *bar, QLabel **captionLabel, QLabel **dateLabel);
// The green save button, then the close button 16 after it, closing the row.
void addSaveAndClose(QHBoxLayout *row, VDPrimaryTextButton *save, QWidget *bar, std::function<void()> onClose,
                     QToolButton **closeButton);

} // namespace OrderMatrixEditorFormParts
