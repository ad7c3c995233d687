#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class VDNavigator;
class QVariantAnimation;

// A route's name and arguments.
struct VDRouteSettings {
    QString name;
    QVariant arguments;
};

// Makes the page of a route as a child of `parent` (the navigator), or nullptr when there is no
// such route (or it may not be opened): the navigator then leaves its stack as it was. A page made
// under its parent is styled once; one made without a parent is styled again when the navigator
// adopts it.
using VDRouteFactory = std::function<QWidget *(const VDRouteSettings &settings, QWidget *parent)>;

// A process-wide handle on one navigator, created before it and never replaced.
class VDNavigatorKey final {
public:
    explicit VDNavigatorKey(QString debugLabel) : m_debugLabel(std::move(debugLabel)) {}
    [[nodiscard]] VDNavigator *navigator() const { return m_navigator.data(); }
    [[nodiscard]] const QString &debugLabel() const { return m_debugLabel; }

private:
    friend class VDNavigator;
    QString m_debugLabel;
    QPointer<VDNavigator> m_navigator;
};

// A stack of named routes. Only the top page is shown; the pages below keep their state. Routes
// arrive with a 200 ms fade and slide-up and leave with the same animation backwards.
class VDNavigator final : public QWidget {
    Q_OBJECT
public:
    // An initial name of "/" plus more characters expands into "/" and one route per path prefix
    // ("/a-b" gives "/" then "/a-b").
    VDNavigator(VDNavigatorKey *key, const QString &initialRoute, VDRouteFactory factory, QWidget *parent = nullptr);
    ~VDNavigator() override;

    bool pushNamed(const QString &name, const QVariant &arguments = {});
    // Replaces the top route.
    bool pushReplacementNamed(const QString &name, const QVariant &arguments = {});
    // Pushes, then drops every route below the new one for which `keep` is false, from the top
    // down, stopping at the first it keeps.
    bool pushNamedAndRemoveUntil(const QString &name, const std::function<bool(const VDRouteSettings &)> &keep,
                                 const QVariant &arguments = {});
    // Pushes and keeps only the bottom route below the new one.
    bool pushNamedAndRemoveAboveFirst(const QString &name, const QVariant &arguments = {});
    // Pops the top route unless it is the only one.
    bool pop();
    // Pops down to the bottom route.
    void popUntilFirst();

    [[nodiscard]] bool canPop() const { return m_routes.size() > 1; }
    [[nodiscard]] int depth() const { return int(m_routes.size()); }
    [[nodiscard]] QStringList routeNames() const;
    [[nodiscard]] QWidget *currentPage() const;
    [[nodiscard]] QWidget *pageAt(int index) const;
    [[nodiscard]] bool isAnimating() const;

    // Runs a running transition to its end at once (tests, screenshots).
    void finishTransitions();

    static constexpr int transitionMs = 200;

Q_SIGNALS:
    void routesChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Route {
        VDRouteSettings settings;
        QPointer<QWidget> page;
    };

    QWidget *makePage(const VDRouteSettings &settings);
    void showOnTop(QWidget *page, QWidget *below);
    void animate(QWidget *page, bool forward, std::function<void()> done);
    void placePage(QWidget *page, qreal progress);

    VDNavigatorKey *m_key = nullptr;
    VDRouteFactory m_factory;
    QList<Route> m_routes;
    QPointer<QVariantAnimation> m_animation;
};
