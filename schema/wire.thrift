// The envelope in which calls, replies and pushes cross the cloud service's socket.

namespace cpp narv.wire

enum FrameKind {
    Call = 1,
    Reply = 2,
    Push = 3,
    Login = 4,    // a LoginRecord: the service's first frame, and again whenever the record changes
    Ping = 5,     // the service sends it back, which shows that it is alive
    Goodbye = 6,  // a Parting: the service ends on purpose and need not be started again
    Refused = 7,  // a StatusResult that says why the service closes this connection, which it does next
}

/** On the socket, each frame follows its length as four big-endian bytes. */
struct Frame {
    1: required i32 kind,  // FrameKind
    2: string callId,      // empty in a call that wants no reply
    3: string method,      // of a push: the name of the signal that it becomes
    4: string operation,   // of "drelIpcCall": the method inside the envelope
    5: bool ok,
    6: binary payload,     // one encoded structure
    7: i64 patience,       // of a login: how many milliseconds the service lets a client send nothing; 0 untold
}

/**
 * A goodbye's payload: how many of this client's calls the service took, in the order sent, before it said goodbye.
 * It takes none after, so that a later call of the client never reached it and is for the next service.
 */
struct Parting {
    1: required i64 callsTaken,
}

struct TextList {
    1: list<string> texts,
}

/** Who is signed in. The fields are those of KDrelIpcLoginCache. */
struct LoginRecord {
    1: bool loggedIn,
    2: string userId,
    3: string userName,
    4: string companyId,
    5: string syncMode,
    6: string sessionId,
    7: string cloudFileRoot,
    8: string localRoot,
    9: list<string> driveRoots,
    10: string avatarPath,
    11: list<string> loginTexts,
    12: i32 storageMode,
    13: bool personalDrive = true,
    14: bool companyCloudDrive,
    15: bool companyAccount,
    16: bool plus = true,
    17: bool multiAccount,
    18: bool privilegeV2,
    19: map<string, i64> privileges,
    20: map<string, map<string, i64>> privilegesByUserType,
    21: string companyName,
    22: bool companyAdmin,
    23: string companyPackage,
    24: i64 companyPackageExpiry,
    25: i32 companyMemberCount,
    26: i32 companyMemberLimit,
    27: map<string, string> companyContact,
    28: i32 companySpaceMode,
    29: list<string> syncFolderRoots,
}
