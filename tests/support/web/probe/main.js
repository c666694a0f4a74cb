// A page that does nothing by itself: tests use its bridge client through the driver.
import * as bridge from "common/bridge.js";

Object.assign(window, { bridge });
