// The places where received files arrive, as the radar's native side numbers them.

export const QQ = 1;
export const WECHAT = 2;
export const DOWNLOADS = 3;
export const DOCUMENTS = 6;

/**
 * In the order of the tabs. `backup`: whether the source's files can be backed up to the cloud. `messenger`: the
 * program whose received files the source lists, which keeps a folder of its own only where it is installed.
 */
export const SOURCES = [
    { id: DOWNLOADS, word: "download", label: "Downloads", backup: true },
    { id: DOCUMENTS, word: "documents", label: "Documents", backup: false },
    { id: QQ, word: "qq", label: "QQ files", backup: true, messenger: "QQ" },
    { id: WECHAT, word: "wechat", label: "WeChat files", backup: true, messenger: "WeChat" },
];

/** The source that the address's "type" names; the downloads for none. */
export function sourceOfWord(word) {
    return (SOURCES.find((source) => source.word === word) ?? SOURCES[0]).id;
}

export const sourceById = (id) => SOURCES.find((source) => source.id === id);

/** What a folder check or change answered, in words; empty when it went well. */
export function folderProblem(answer) {
    if (answer.errorCode === "005") return "That folder does not exist any more.";
    if (answer.errorCode === "007") return "The cloud service could not watch that folder.";
    if (answer.callstatus === "error") return "The cloud service could not check that folder.";
    if (!answer.isDirValid) return "The radar cannot watch that folder. Choose another one.";
    return "";
}
