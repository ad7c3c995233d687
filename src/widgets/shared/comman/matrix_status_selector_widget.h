#pragma once

#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class VDDropdownWidget;
class VDSecondaryTextButton;

// The status control of a quote or an order, as its Look says: an outlined button naming the shown
// status in its colour (or "Select") that opens the statuses, the shown one ticked and each with
// its colour's dot. A pick is handed to the owner at once and sent to the back-end; on a refusal
// the record's former status goes back to the owner (an absent one is not handed on), an
// AppException tells the selector's failure text and anything else goes to the error handler.
// The owner stores what it is told and passes the status back in.
class MatrixStatusSelectorWidget final : public QWidget {
    Q_OBJECT
public:
    // What a selector offers and how its button looks.
    struct Look {
        QStringList statuses;
        std::function<std::optional<QColor>(const std::optional<QString> &)> colourOf;
        // The button's background opacity of a status colour.
        qreal backgroundOpacity = 0.10;
        // Where failures are reported from.
        QString library;
        // The record's current status (not the shown one).
        std::function<std::optional<QString>()> recordStatus;
        // Sends a picked status for the record.
        std::function<QCoro::Task<void>(QString status)> send;
        QString (*updatedText)() = nullptr;
        QString (*failedText)() = nullptr;
    };

    MatrixStatusSelectorWidget(std::optional<QString> status, std::function<void(const QString &)> onChanged, Look look,
                               QWidget *parent = nullptr);

    // The owner's status; shown when it differs from the previous one.
    void setStatus(const std::optional<QString> &status);
    [[nodiscard]] std::optional<QString> shownStatus() const { return m_status; }
    [[nodiscard]] VDSecondaryTextButton *button() const { return m_button; }
    [[nodiscard]] VDDropdownWidget *menu() const { return m_menu; }
    // Picks a status as the menu does.
    QCoro::Task<void> pick(QString status);

    // A status's 10 x 10 dot for a menu row.
    [[nodiscard]] static VDWidgetFactory dotFactory(const QColor &colour);

private:
    // Builds the button's look and the menu.
    void refresh();

    std::optional<QString> m_status;
    std::function<void(const QString &)> m_onChanged;
    Look m_look;
    VDSecondaryTextButton *m_button = nullptr;
    VDDropdownWidget *m_menu = nullptr;
};
