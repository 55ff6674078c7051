#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The onboarding pager's state and rules: the page on screen, where a swipe or a release takes it, moving on
// with the continue button, and the finish that presents the main screen chosen by "con".
class Onboarding : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(Onboarding)
    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged)
    Q_PROPERTY(bool isMainScreenPresented READ isMainScreenPresented NOTIFY presentationChanged)
    Q_PROPERTY(bool isConMainScreenPresented READ isConMainScreenPresented NOTIFY presentationChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)

public:
    // How many pages the onboarding has; the pager shows this many.
    static constexpr int pages = 4;
    static constexpr int lastPage = pages - 1;

    explicit Onboarding(QObject *parent = nullptr);

    [[nodiscard]] int pageCount() const { return pages; }
    [[nodiscard]] int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    [[nodiscard]] bool isMainScreenPresented() const { return m_isMainScreenPresented; }
    [[nodiscard]] bool isConMainScreenPresented() const { return m_isConMainScreenPresented; }

    // The continue button of the page on screen. Moving on to the last page asks for a store rating.
    Q_INVOKABLE void continueTapped();
    // Where the pager comes to rest once let go, as a swipe view turns its pages: after a plain release on
    // the nearest page, after a swipe on the next page the way it went, never more than one page from the
    // page on screen. The position is in pages (1.5: halfway between the second page and the third).
    Q_INVOKABLE [[nodiscard]] int pageAfterRelease(qreal position) const;
    Q_INVOKABLE [[nodiscard]] int pageAfterSwipe(qreal position, bool forward) const;

signals:
    void currentPageChanged();
    void presentationChanged();

private:
    void finish();
    [[nodiscard]] int oneTurnTowards(int page) const;

    int m_currentPage = 0;
    bool m_isMainScreenPresented = false;
    bool m_isConMainScreenPresented = false;
};
