list(APPEND QUILLET_QML saving/HomeContentView.qml)
list(APPEND QUILLET_QML saving/DownloadProgress.qml)
list(APPEND QUILLET_SOURCES
    saving/SubmittedLink.h
    saving/LinkStoreSql.h
    saving/CoreDataManager.cpp saving/CoreDataManager.h
    saving/LinkStoreFile.cpp saving/LinkStoreFile.h
    saving/UriReference.cpp saving/UriReference.h
    saving/LinkRules.cpp saving/LinkRules.h saving/LinkRulesConfig.cpp
    saving/ServiceAnswers.cpp saving/ServiceAnswers.h
)
list(APPEND QUILLET_SOURCES
    saving/Coordinator.cpp saving/Coordinator.h
    saving/DownloadServices.cpp saving/DownloadServices.h
    saving/HomeSubmission.cpp saving/HomeSubmission.h
    saving/CurlLibrary.cpp saving/CurlLibrary.h
    saving/FileTransfer.cpp saving/FileTransfer.h
    saving/VideoFetcher.cpp saving/VideoFetcher.h
)
list(APPEND QUILLET_QML saving/DocumentSaver.qml)
list(APPEND QUILLET_SOURCES
    saving/ExportTask.cpp saving/ExportTask.h
    saving/FileCopy.cpp saving/FileCopy.h
    saving/FileExport.cpp saving/FileExport.h
    saving/NoReplace.cpp saving/NoReplace.h
    saving/SaveFailure.cpp saving/SaveFailure.h
    saving/SaveJob.cpp saving/SaveJob.h
    saving/SaveProgress.cpp saving/SaveProgress.h
    saving/StagedFile.cpp saving/StagedFile.h
    saving/LockedFile.cpp saving/LockedFile.h
    saving/SuggestedName.cpp saving/SuggestedName.h
    saving/VideoLink.cpp saving/VideoLink.h
    saving/VideoSignature.cpp saving/VideoSignature.h
)
