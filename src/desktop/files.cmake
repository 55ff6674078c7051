list(APPEND QUILLET_SOURCES
    desktop/ActivationRequest.cpp desktop/ActivationRequest.h
    desktop/ApplicationInterface.cpp desktop/ApplicationInterface.h
    desktop/BusInstance.cpp desktop/BusInstance.h
    desktop/DesktopSession.cpp desktop/DesktopSession.h
    desktop/DownloadNotifier.cpp desktop/DownloadNotifier.h
    desktop/SocketInstance.cpp desktop/SocketInstance.h
    desktop/WindowActivation.cpp desktop/WindowActivation.h
)
