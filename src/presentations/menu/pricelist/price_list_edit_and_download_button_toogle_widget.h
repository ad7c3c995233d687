#pragma once

#include <QPointer>
#include <QProperty>
#include <QWidget>

// The Price List title bar's last control: the edit button in edit mode, else the download
// button, rebuilt whenever the mode changes.
class PriceListEditAndDownloadButtonToogleWidget final : public QWidget {
    Q_OBJECT
public:
    explicit PriceListEditAndDownloadButtonToogleWidget(QBindable<int> tabIndex, QWidget *parent = nullptr);
    [[nodiscard]] QWidget *current() const { return m_current; }

private:
    QBindable<int> m_tabIndex;
    QPointer<QWidget> m_current;
};
