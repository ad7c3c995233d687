#pragma once

#include <QStringList>
#include <QWidget>

// The chosen values of one facet as read-only pills that wrap onto further rows.
class ProductsFiltersPillWrap final : public QWidget {
    Q_OBJECT
public:
    explicit ProductsFiltersPillWrap(const QStringList &values, QWidget *parent = nullptr);

    [[nodiscard]] QStringList values() const { return m_values; }

private:
    QStringList m_values;
};
