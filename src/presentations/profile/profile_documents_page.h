#pragma once

#include <QWidget>

// The profile section's documents route: the catalog's documents, as the documents section
// lists them, with their document buttons.
class ProfileDocumentsPage final : public QWidget {
    Q_OBJECT
public:
    explicit ProfileDocumentsPage(QWidget *parent = nullptr);
};
