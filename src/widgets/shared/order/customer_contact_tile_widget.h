#pragma once

#include "widgets/base/vd_hover_flag.h"

#include <QWidget>

class VDTertiaryTextButton;

// One entry of an account manager's contact card: the kind's icon and caption over the value,
// and while the pointer is over the entry a copy button that puts the value on the clipboard.
class CustomerContactTileWidget final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { email = 0, mobile = 1, whatsapp = 2 };

    CustomerContactTileWidget(const QString &caption, const QString &value, Kind kind, QWidget *parent = nullptr);

    [[nodiscard]] QString caption() const { return m_caption; }
    [[nodiscard]] QString value() const { return m_value; }
    [[nodiscard]] bool isHovered() const { return m_hover->isOn(); }
    [[nodiscard]] VDTertiaryTextButton *copyButton() const { return m_copy; }

private:
    QString m_caption;
    QString m_value;
    VDHoverFlag *m_hover = nullptr;
    VDTertiaryTextButton *m_copy = nullptr;
};
