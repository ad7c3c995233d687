#pragma once

// What the CRM list benchmarks share: numbered leads of a typical shape, their pages served from
// memory as the list asks for them, waiting in this thread's event loop for the list to get
// there, and the window the lists and their baselines open in.
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/heap_room.h"
#include "data/models/remote/params/crm_params_models.h"
#include "presentations/menu/crm/home/crm_customer_list_tile_widget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPixmap>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace BenchCrmLeads {

// `count` leads in five countries and five statuses, each last followed up a day earlier than the
// one before (over 400 days); `extra` adds what one benchmark needs beyond that.
inline QList<CrmLeadRemoteModel> leads(int count, const std::function<void(int, CrmLeadRemoteModel &)> &extra = {})
{
    static const QStringList countries{"India", "Germany", "Kenya", "China", "Turkey"};
    static const QStringList statuses{"Open", "PO", "Quoted", "Prospect", "DNC"};
    QList<CrmLeadRemoteModel> out;
    out.reserve(count);
    const QDateTime start(QDate(2026, 12, 17), QTime(9, 0));
    for (int i = 0; i < count; ++i) {
        CrmLeadRemoteModel lead;
        lead.customerId = QStringLiteral("L-%1").arg(i);
        lead.customerName = QStringLiteral("Mumbai Networks %1").arg(i);
        lead.customerType = QStringLiteral("lead");
        lead.country = countries.at(i % countries.size());
        lead.cusStatus = statuses.at(i % statuses.size());
        CrmFollowupRemoteModel followup;
        followup.followupStatus = QStringLiteral("Scheduled");
        lead.lastFollowup = followup;
        lead.lastInteractedDate = start.addDays(-(i % 400));
        if (extra)
            extra(i, lead);
        out.append(lead);
    }
    return out;
}

// The page of `all` that `params` asks for, with every lead counted in its total.
inline CrmCustomerListResult page(const QList<CrmLeadRemoteModel> &all, const CrmCustomerListApiParamsModel &params)
{
    CrmCustomerListResult result;
    result.total = int(all.size());
    const int end = qMin(int(all.size()), params.skip + params.limit);
    for (int i = params.skip; i < end; ++i)
        result.leads.append(all.at(i));
    return result;
}

// Runs the event loop until `done` holds, for two minutes at the most.
template<class Done>
void waitFor(Done done)
{
    QElapsedTimer guard;
    guard.start();
    while (!done() && guard.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The window every list and every baseline table opens in, one after the other, as the app's lists
// open in its window: made, shown and painted before the first of them (prepareHostWindow), so
// that the first list, like the app's, opens in a window whose backing store is there and that
// has been painted before, and the tables alike.
inline QWidget &hostWindow()
{
    static QWidget *const window = [] {
        auto *made = new QWidget;
        made->resize(1300, 900);
        auto *column = new QVBoxLayout(made);
        column->setContentsMargins(0, 0, 0, 0);
        made->show();
        QCoreApplication::processEvents();
        return made;
    }();
    return *window;
}

// A picture of the window painted now, all of it (what every paint measured is), into one picture
// kept for every paint, as the app's window paints into the backing store it keeps: a new picture
// each time would be new memory, its pages faulted in and cleared on the first paints only, which
// the app's window does not pay.
inline const QPixmap &paintHostWindow()
{
    static QPixmap picture;
    QWidget &window = hostWindow();
    const QSize size = window.size() * window.devicePixelRatioF();
    if (picture.size() != size) {
        picture = QPixmap(size);
        picture.setDevicePixelRatio(window.devicePixelRatioF());
    }
    window.render(&picture);
    return picture;
}

// Makes the host window and paints it twice: the first list's picture is not the first the
// program takes, as the app's window has painted many frames before a list opens in it. Call it
// from a preparation step.
inline void prepareHostWindow()
{
    for (int i = 0; i < 2; ++i)
        (void)paintHostWindow();
}

// The memory of a screenful of row faces, as the app's start makes it ready in idle time after
// its first paint. Call it from a preparation step, after prepareHostWindow (the rows are as wide
// as the window, which is wider than the offscreen screen).
inline void prepareFaceMemory()
{
    while (CrmCustomerListTileWidget::prepareFaceMemory()) {
    }
}

// The controllers every CRM list reads, made before it as the app makes them before its first
// list: the sign-in's at the start, the CRM's with its first screen. Call it from a preparation
// step.
inline void prepareControllers()
{
    (void)AuthController::instance();
    (void)CRMController::instance();
}

// The room on the heap that the app's start makes ready in idle time after its first paint, so
// that the first list, like the app's, builds its widgets in touched memory. Call it from a
// preparation step, after the others.
inline void prepareHeapRoom()
{
    while (HeapRoom::prepare(HeapRoom::startBytes)) {
    }
}

// A page of the host window, shown, that a run fills and deletes at its end.
inline QWidget *openHostPage()
{
    auto *page = new QWidget(&hostWindow());
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    hostWindow().layout()->addWidget(page);
    page->show();
    return page;
}

// The baseline: a table over `model` filling `page`, its rows as high as the list's, shown.
inline QTableView *addBaselineTable(QWidget *page, QAbstractItemModel *model)
{
    auto *table = new QTableView(page);
    table->setModel(model);
    table->verticalHeader()->setDefaultSectionSize(44);
    page->layout()->addWidget(table);
    table->show();
    return table;
}

// Deletes the page and paints the window without it, outside the time measured.
inline void closeHostPage(QWidget *page)
{
    delete page;
    QCoreApplication::processEvents();
    (void)paintHostWindow();
}

} // namespace BenchCrmLeads
