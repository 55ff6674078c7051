# The road of one link: its rules, the store that keeps it, the download, the save job and the home screen.
list(APPEND QUILLET_SOURCES
    saving/links/UriReference.cpp saving/links/UriReference.h
    saving/links/LinkRules.cpp saving/links/LinkRules.h saving/links/LinkRulesConfig.cpp
    saving/links/VideoLink.cpp saving/links/VideoLink.h
)
list(APPEND QUILLET_SOURCES
    saving/store/SubmittedLink.h
    saving/store/LinkStoreSql.h
    saving/store/LinkStore.cpp saving/store/LinkStore.h
    saving/store/LinkStoreFile.cpp saving/store/LinkStoreFile.h
    saving/store/LinkStoreInspection.cpp saving/store/LinkStoreInspection.h
)
list(APPEND QUILLET_SOURCES
    saving/download/ServiceAnswers.cpp saving/download/ServiceAnswers.h
    saving/download/DownloadServices.cpp saving/download/DownloadServices.h
    saving/download/CurlLibrary.cpp saving/download/CurlLibrary.h
    saving/download/FileTransfer.cpp saving/download/FileTransfer.h
    saving/download/SpeedFloor.cpp saving/download/SpeedFloor.h
    saving/download/SpaceReserve.cpp saving/download/SpaceReserve.h
    saving/download/VideoFetcher.cpp saving/download/VideoFetcher.h
    saving/download/VideoSignature.cpp saving/download/VideoSignature.h saving/download/FileHead.h
    saving/download/IsoBaseMedia.cpp saving/download/IsoBaseMedia.h
)
list(APPEND QUILLET_SOURCES
    saving/job/SaveJob.cpp saving/job/SaveJob.h
    saving/job/SaveProgress.cpp saving/job/SaveProgress.h
    saving/job/SaveFailure.cpp saving/job/SaveFailure.h
    saving/job/SuggestedName.cpp saving/job/SuggestedName.h
    saving/job/FileExport.cpp saving/job/FileExport.h
    saving/job/ExportTask.cpp saving/job/ExportTask.h
    saving/job/ExportLog.cpp saving/job/ExportLog.h
    saving/job/FileCopy.cpp saving/job/FileCopy.h
    saving/job/NoReplace.cpp saving/job/NoReplace.h
    saving/job/StagedFile.cpp saving/job/StagedFile.h
)
list(APPEND QUILLET_SOURCES
    saving/home/HomeSubmission.cpp saving/home/HomeSubmission.h
    saving/home/Coordinator.cpp saving/home/Coordinator.h
)
list(APPEND QUILLET_QML
    saving/home/HomeContentView.qml
    saving/home/DownloadProgress.qml
    saving/home/DocumentSaver.qml
)
