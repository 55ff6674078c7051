#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The onboarding pager's state: the page on screen, moving on with the continue button, and the finish that
// presents the main screen chosen by "con".
class Onboarding : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(Onboarding)
    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged)
    Q_PROPERTY(bool isMainScreenPresented READ isMainScreenPresented NOTIFY presentationChanged)
    Q_PROPERTY(bool isConMainScreenPresented READ isConMainScreenPresented NOTIFY presentationChanged)

public:
    static constexpr int lastPage = 3;

    explicit Onboarding(QObject *parent = nullptr);

    [[nodiscard]] int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    [[nodiscard]] bool isMainScreenPresented() const { return m_isMainScreenPresented; }
    [[nodiscard]] bool isConMainScreenPresented() const { return m_isConMainScreenPresented; }

    // The continue button of the page on screen. Moving on to the last page asks for a store rating.
    Q_INVOKABLE void continueTapped();

signals:
    void currentPageChanged();
    void presentationChanged();

private:
    void finish();

    int m_currentPage = 0;
    bool m_isMainScreenPresented = false;
    bool m_isConMainScreenPresented = false;
};
