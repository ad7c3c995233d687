#pragma once

#include <QWidget>

class QLabel;

// A count in brackets after a caption: 4 of space, "(" and ")" at 14 around the count at 12.5,
// in the surrounding text colour. No box, no interaction.
class VDCountChipWidget final : public QWidget {
    Q_OBJECT
public:
    explicit VDCountChipWidget(const QString &count, QWidget *parent = nullptr);

    void setCount(const QString &count);
    // The text as shown, brackets included.
    [[nodiscard]] QString shownText() const;

private:
    QLabel *m_open;
    QLabel *m_count;
    QLabel *m_close;
};
