// Numbers and times as people read them.
const locale = "en";
const sizeUnits = ["B", "KB", "MB", "GB", "TB"];
// Each is made when first used: the engine reads its locale data as the first of them is made, which costs a page
// that has not used them yet the time of its first picture.
const madeWhenUsed = (make) => {
    let made = null;
    return () => (made ??= make());
};
const numbers = madeWhenUsed(() => new Intl.NumberFormat(locale));
const clock = madeWhenUsed(
    () => new Intl.DateTimeFormat(locale, { hour: "2-digit", minute: "2-digit", hourCycle: "h23" }),
);
const dayOfYear = madeWhenUsed(() => new Intl.DateTimeFormat(locale, { month: "short", day: "numeric" }));
const fullDate = madeWhenUsed(
    () => new Intl.DateTimeFormat(locale, { year: "numeric", month: "short", day: "numeric" }),
);

/** "512 B", "1.5 MB", "240 GB" */
export function formatSize(bytes) {
    let value = Number(bytes) || 0;
    let unit = 0;
    for (; Math.round(value) >= 1024 && unit < sizeUnits.length - 1; unit++) value /= 1024;
    return `${Number(value.toFixed(unit > 0 && value < 100 ? 1 : 0))} ${sizeUnits[unit]}`;
}

export function formatSpeed(bytesPerSecond) {
    return `${formatSize(bytesPerSecond)}/s`;
}

/** "100,000"; with a noun, "1 file" and "3 files". */
export function formatCount(count, singular, plural = `${singular}s`) {
    return singular ? `${numbers().format(count)} ${Number(count) === 1 ? singular : plural}` : numbers().format(count);
}

/** "45 s", "12 min", "2 h 5 min" */
export function formatDuration(seconds) {
    if (seconds <= 59) return `${Math.ceil(seconds)} s`;
    const minutes = Math.round(seconds / 60);
    return minutes < 60 ? `${minutes} min` : `${Math.floor(minutes / 60)} h ${minutes % 60} min`;
}

/** "Mar 4, 2027" for seconds since 1970; nothing for 0. */
export function formatDate(seconds) {
    const time = new Date(seconds * 1000);
    return time > 0 ? fullDate().format(time) : "";
}

/**
 * The texts of the times that a list's rows show, for the day that they were written on: a list draws the same rows
 * again at every frame of a scroll and every push, and a date's text costs more than all else that a row shows.
 */
const timeTexts = { day: "", texts: new Map() };
const mostTimeTexts = 10_000;

/** "Today 09:30", "Yesterday 18:05", "Mar 4, 11:20", "Mar 4, 2021" for seconds since 1970; nothing for 0. */
export function formatTime(seconds, now = new Date()) {
    const day = now.toDateString();
    if (timeTexts.day !== day || timeTexts.texts.size >= mostTimeTexts) {
        timeTexts.day = day;
        timeTexts.texts.clear();
    }
    let text = timeTexts.texts.get(seconds);
    if (text === undefined) {
        text = timeText(seconds, now);
        timeTexts.texts.set(seconds, text);
    }
    return text;
}

function timeText(seconds, now) {
    const time = new Date(seconds * 1000);
    if (!(time > 0)) return "";
    const yesterday = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 1);
    if (time.toDateString() === now.toDateString()) return `Today ${clock().format(time)}`;
    if (time.toDateString() === yesterday.toDateString()) return `Yesterday ${clock().format(time)}`;
    if (time.getFullYear() === now.getFullYear()) return `${dayOfYear().format(time)}, ${clock().format(time)}`;
    return fullDate().format(time);
}
