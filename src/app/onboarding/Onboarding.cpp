/*
 * Keeps the onboarding pager's page and turns drag positions into the page where it settles, at
 * most one turn away and within 0..lastPage. Continue moves one page on and asks for a store
 * review on arrival at the last page while a window is on screen. On the last page, continue
 * instead marks onboarding done and presents the main screen picked by con.
 */
#include "app/onboarding/Onboarding.h"

#include "platform/AppFlags.h"
#include "platform/StoreReview.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// The desktop's "foreground-active scene": a window of the app on screen.
bool hasActiveWindow()
{
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](QWindow *w) { return w->isVisible() && w->isExposed(); });
}

} // namespace

Onboarding::Onboarding(QObject *parent) : QObject(parent) {}

void Onboarding::setCurrentPage(int page)
{
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    emit currentPageChanged();
}

int Onboarding::pageAfterRelease(qreal position) const
{
    // From page 1, position 1.6 rounds to 2 and stays 2, while 2.7 rounds to 3 and is held to 2.
    return oneTurnTowards(qRound(position));
}

int Onboarding::pageAfterSwipe(qreal position, bool forward) const
{
    // Position 1.2 goes to 2 forward or 1 backward; an exact 2.0 forward gives 3, held to
    // current+1.
    return oneTurnTowards(forward ? int(std::floor(position)) + 1 : int(std::ceil(position)) - 1);
}

int Onboarding::oneTurnTowards(int page) const
{
    const int oneAway = std::clamp(page, m_currentPage - 1, m_currentPage + 1);
    // The one-turn limit is applied first and the range second, so a backward swipe on page 0
    // stays on 0.
    return std::clamp(oneAway, 0, lastPage);
}

void Onboarding::continueTapped()
{
    if (m_currentPage == lastPage) {
        finish();
        return;
    }
    // The page changes first, so the check below sees the page just reached.
    setCurrentPage(m_currentPage + 1);
    if (m_currentPage == lastPage && hasActiveWindow())
        QTimer::singleShot(0, StoreReview::shared(), &StoreReview::requestReview);
}

void Onboarding::finish()
{
    AppFlags *flags = AppFlags::standard();
    // Only one of the two presentation flags is ever set, chosen by con as it stands at this
    // moment.
    flags->setOnboardingDone(true);
    if (flags->con())
        m_isConMainScreenPresented = true;
    else
        m_isMainScreenPresented = true;
    emit presentationChanged();
}
