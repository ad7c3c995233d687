#pragma once

#include <QTextDocument>

// The document of one shown guide section. It may be built in a worker and handed to the view;
// whatever thread asks it for a resource, it serves only pictures embedded in the markup or read
// from its folder, and a blank of the asked kind for anything else, so it never opens an address
// itself.
class GuideTextDocument final : public QTextDocument {
    Q_OBJECT
public:
    explicit GuideTextDocument(QString resourceFolder, QObject *parent = nullptr);

    // The largest picture drawn, embedded or read from the folder.
    static constexpr qint64 kMaxImageBytes = qint64(8) * 1024 * 1024;
    // The resource rule: a picture for an embedded one or a file inside `folder` (none: embedded
    // pictures only), never a file outside it, a link leading out of it, a special file or a
    // network address; an empty value of the resource's kind for anything else.
    [[nodiscard]] static QVariant resourceIn(const QString &folder, int type, const QUrl &name);

    // Set by a view that may keep cursors of its own into the document after it stops showing
    // it: the document is then freed on its own thread, where those cursors are used.
    void setHeldByCursors() { m_heldByCursors = true; }
    [[nodiscard]] bool isHeldByCursors() const { return m_heldByCursors; }

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    const QString m_resourceFolder;
    bool m_heldByCursors = false;
};
