list(APPEND QUILLET_SOURCES
    platform/AttributionClient.cpp platform/AttributionClient.h platform/AttributionDelegate.h
    platform/RemoteConfigClient.cpp platform/RemoteConfigClient.h
    platform/RemoteConfiguration.cpp platform/RemoteConfiguration.h
    platform/StoreReview.cpp platform/StoreReview.h
    platform/SystemServices.cpp platform/SystemServices.h
    platform/TrackingAuthorization.cpp platform/TrackingAuthorization.h
    platform/AppFlags.cpp platform/AppFlags.h platform/AppOwned.h
)
list(APPEND QUILLET_SOURCES
    platform/Logging.cpp platform/Logging.h
    platform/LockedFile.cpp platform/LockedFile.h
    platform/LogText.cpp platform/LogText.h
    platform/Network.cpp platform/Network.h
    platform/PrivateFolder.cpp platform/PrivateFolder.h
)
