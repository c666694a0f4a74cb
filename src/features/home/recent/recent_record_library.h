#pragma once

#include "features/home/recent/recent_records.h"

/// The suite's recent-record library, loaded at the first use from the folder of its plug-in, or else by the system's
/// search, and kept for the life of the process. A function that cannot be found is null.
struct RecentRecordLibrary
{
    /// The plug-in's name, which is also the library's file name without "lib" and ".so".
    static constexpr char kPluginName[] = "krecentrecord";

    static const RecentRecordLibrary& instance();

    /// The file that was loaded; empty when there is none.
    QString fileName;

    recentrecords::InitRecentFile init = nullptr;
    recentrecords::UninitRecentFile uninit = nullptr;
    recentrecords::RecentFileEventObject eventObject = nullptr;
    recentrecords::LoadRecentRecords loadRecords = nullptr;
    recentrecords::UpdateRecentRoamingFiles updateRoamingFiles = nullptr;
    recentrecords::RecentRecords records = nullptr;
    recentrecords::IsRecordLoaded isLoaded = nullptr;
    recentrecords::AddRecentRecord addRecord = nullptr;
    recentrecords::RemoveRecentRecord removeRecord = nullptr;
    recentrecords::UpdateRecentRecord updateRecord = nullptr;
    recentrecords::CheckLocalRecordExist checkLocalRecords = nullptr;
    recentrecords::ClearInvalidRecords clearInvalidRecords = nullptr;
    recentrecords::SetRecordFixed setFixed = nullptr;
    recentrecords::RecordFixedStatus fixedStatus = nullptr;
    recentrecords::ContainsRecord contains = nullptr;
};
