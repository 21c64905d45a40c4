from: wren
subject: newsroom

recv halcyra-memo.txt

Hack daily-wire, connect,
then:
upload halcyra-memo.txt
del retraction-notice.txt
