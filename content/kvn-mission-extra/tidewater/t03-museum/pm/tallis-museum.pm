from: tallis

recv restored-index.txt
connect harbour-museum
upload restored-index.txt

I left you a photograph too:
recv last-ferry.kvml, then
play it.
