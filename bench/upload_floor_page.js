// The platform's floor for the upload bench: the same request object posting prebuilt multipart
// bodies one after another, as a page would with no upload engine in between.
// Arguments: the upload address, the folder of the bodies (body001.bin ...), their count, the
// boundary. Prints "elapsed_ms <n> stored <count>".
var url = arg(0), folder = arg(1), count = parseInt(arg(2), 10), boundary = arg(3);
var bodies = [];
for (var i = 1; i <= count; ++i) bodies.push(readBytes(folder + "\\body" + ("00" + i).slice(-3) + ".bin"));
var stored = 0;
var start = new Date().getTime();
for (var i = 1; i <= count; ++i) {
  var request = new ActiveXObject("MSXML2.XMLHttp.3.0");
  request.open("POST", url + "&rnd=" + ("00" + i).slice(-3), true);
  request.setRequestHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
  request.send(bodies[i - 1]);
  while (request.readyState != 4) wait(1);
  if (request.status == 200 && request.responseText != "") ++stored;
}
var elapsed = new Date().getTime() - start;
echo("elapsed_ms " + elapsed + " stored " + stored);
quit(0);
