// Timers fire only while wait() pumps messages; a cleared timer never fires;
// quit from a callback ends the waiting script with its code.
function check(condition, what) {
  if (!condition) {
    echo("FAIL: " + what);
    quit(1);
  }
}
var fired = [];
setTimeout(function () { fired.push("later"); }, 30);
setTimeout(function () {
  fired.push("first");
  setTimeout(function () { fired.push("nested"); }, 0);
}, 1);
clearTimeout(setTimeout(function () { fired.push("cleared"); }, 1));
check(fired.length == 0, "a timer fired before any wait");
for (var i = 0; i < 500 && fired.length < 3; i++) wait(10);
fired.sort();
echo("fired: " + fired.join(","));
setTimeout(function () { quit(9); }, 1);
for (;;) wait(10);
