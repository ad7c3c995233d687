#pragma once

#include "widgets/base/vd_hover_flag.h"

#include <QAbstractButton>
#include <QPixmap>

#include <optional>

// One row of the selector's option list: a name, led by the country's flag for country rows.
// It never takes the focus, so clicking it leaves the field focused.
class VDCountryOptionRow final : public QAbstractButton {
    Q_OBJECT
public:
    // `flagCode`: the country's two-letter code for a flag row, none for a plain row.
    VDCountryOptionRow(const QString &name, std::optional<QString> flagCode, QWidget *parent = nullptr);

    [[nodiscard]] bool hasFlag() const { return m_hasFlag; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_hasFlag;
    QPixmap m_flag;
    VDHoverFlag *m_hover = new VDHoverFlag(this);
};
